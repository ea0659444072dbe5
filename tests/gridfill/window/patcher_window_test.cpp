/*
 * Drives the patcher's window with mouse and key events, then compares what it shows and the bytes
 * of race.bin. Each test has its own temporary game folder, and message boxes go to a recorder
 * that the tests read. The changeable part of the window is captured as one value, so a test can
 * take it beforehand and show that a handler left it alone. The order that matters is check, then
 * patch: Button2 is disabled until a check passes, and a check that finds the wrong version
 * disables it again.
 */
#include "gridfill/window/patcher_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gridfill/file_size_limit.h"
#include "tests/gridfill/game_file.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

namespace gridfill {
namespace {

using testing_support::gameFileBytes;
using testing_support::patchedBytes;
using testing_support::sameBytes;

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
// The texts are spelled out as literals, so a change of wording in the window fails here.
const QString kCorrectText = "Correct version of race.bin! Click Apply patch!";
const QString kWrongText = "Wrong version of race.bin! Aborting! Click Exit!";
const QString kPatchedText = "Congratulations! Race.bin successfully patched!";

// WindowText is the palette role a QLabel draws its text with, so this is the colour the widget is
// set to, not one measured from pixels.
QColor textColour(const QWidget* widget) {
  return widget->palette().color(QPalette::WindowText);
}

// What the handlers may change: compared whole to show that a handler left the window alone.
struct WindowState {
  QString label5;
  QColor label5Colour;
  bool button2Enabled;
  QString label6;

  bool operator==(const WindowState&) const = default;
};

// gtest finds this overload through the argument's namespace and calls it when a comparison fails.
// Without it a mismatch would be printed as raw bytes.
void PrintTo(const WindowState& state, std::ostream* out) {
  *out << "{Label5 \"" << state.label5.toStdString() << "\" "
       << state.label5Colour.name().toStdString() << ", Button2 "
       << (state.button2Enabled ? "enabled" : "disabled") << ", Label6 \""
       << state.label6.toStdString() << "\"}";
}

class PatcherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  WindowState state() const {
    return {window.Label5->text(), textColour(window.Label5), window.Button2->isEnabled(),
            window.Label6->text()};
  }

  // Qt does not act on mouse clicks at a disabled widget, and the tests of an unusable Button2
  // rely on that.
  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // An accelerator presses its button and releases it, clicking it, a moment later; waits for
  // that click.
  void pressAlt(Qt::Key key) {
    QTest::keyClick(&window, key, Qt::AltModifier);
    // One limit of ten seconds covers all three buttons together. qWait runs the event loop, which
    // the delayed release needs; a plain sleep would leave the button down. If the key pressed
    // nothing, as with a disabled button, the loops end at once.
    QDeadlineTimer giveUp(10000);
    for (QPushButton* button : {window.Button1, window.Button2, window.Button3}) {
      while (button->isDown() && !giveUp.hasExpired()) {
        QTest::qWait(5);
      }
      ASSERT_FALSE(button->isDown()) << "the accelerator's click never came";
    }
  }

  // The one box shown since the last call: an error box captioned with the program's title.
  void expectErrorBox(const std::string& text) {
    // The fatal assertion leaves before front() is called on an empty list. Clearing the recorder
    // at the end is what lets the next call count from zero again.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const platform::Box& box = boxes.boxes().front();
    EXPECT_EQ(box.kind, platform::BoxKind::Error);
    EXPECT_EQ(box.caption, "Gridfill");
    EXPECT_EQ(box.text, text);
    boxes.clear();
  }

  void writeGame(const std::string& bytes) { game.write("race.bin", bytes); }
  std::string gameBytes() const { return game.read("race.bin"); }

  // Brings the window to the state in which a patch is allowed. A failed ASSERT returns from this
  // helper only, so the calling test runs on.
  void passCheck() {
    writeGame(original);
    pressAlt(Qt::Key_C);
    ASSERT_EQ(window.Label5->text(), kCorrectText);
    ASSERT_TRUE(window.Button2->isEnabled());
  }

  testing_support::TempFolder game;
  std::string original = gameFileBytes();
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  TForm1 window{game.path()};
};

TEST_F(PatcherWindowTest, StartsFresh) {
  // Before any check Label5 has the window's own text colour; green and red come with a result.
  EXPECT_EQ(state(), (WindowState{"", textColour(&window), false, ""}));
  EXPECT_TRUE(window.Button1->isEnabled());
  EXPECT_TRUE(window.Button3->isEnabled());
}

TEST_F(PatcherWindowTest, CheckWithoutAFileChangesNothing) {
  WindowState fresh = state();
  click(window.Button1);
  EXPECT_EQ(state(), fresh);
  // A folder named race.bin must count like a missing file: no result text, no colour and no box.
  game.makeFolder("race.bin");
  pressAlt(Qt::Key_C);
  EXPECT_EQ(state(), fresh);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PatcherWindowTest, PatchIsUnusableBeforeACheckPasses) {
  writeGame(original);
  // The right file is in place, so the only thing that keeps its bytes unchanged is that no check
  // has passed yet. Both the mouse and the accelerator are tried.
  click(window.Button2);
  pressAlt(Qt::Key_A);
  EXPECT_TRUE(sameBytes(gameBytes(), original));

  std::string wrong = gameFileBytes(ExpectedSize + 1);
  writeGame(wrong);
  click(window.Button1);
  EXPECT_EQ(state(), (WindowState{kWrongText, kRed, false, ""}));
  click(window.Button2);
  pressAlt(Qt::Key_A);
  EXPECT_TRUE(sameBytes(gameBytes(), wrong));
  EXPECT_EQ(window.Label6->text(), "");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PatcherWindowTest, CheckThenPatchThroughTheAccelerators) {
  writeGame(original);
  pressAlt(Qt::Key_C);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, ""}));

  pressAlt(Qt::Key_A);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, kPatchedText}));
  EXPECT_TRUE(sameBytes(gameBytes(), patchedBytes(original)));

  // The second round shows that an already patched file still passes the check and that patching
  // twice gives the same bytes as patching once. Label6 keeps its message through the second
  // check.
  pressAlt(Qt::Key_C);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, kPatchedText}));
  pressAlt(Qt::Key_A);
  EXPECT_TRUE(sameBytes(gameBytes(), patchedBytes(original)));
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, kPatchedText}));
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PatcherWindowTest, CheckThenPatchByMouse) {
  writeGame(original);
  click(window.Button1);
  click(window.Button2);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, kPatchedText}));
  EXPECT_TRUE(sameBytes(gameBytes(), patchedBytes(original)));
}

// As on Windows, Enter presses the focused button, though no button is the window's default.
TEST_F(PatcherWindowTest, EnterAndReturnPressTheFocusedButton) {
  writeGame(original);
  ASSERT_EQ(QApplication::focusWidget(), window.Button1);
  QTest::keyClick(window.Button1, Qt::Key_Return);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, ""}));
  // Tab reaches Button2 only because the check has just enabled it; Qt passes over disabled
  // widgets.
  QTest::keyClick(window.Button1, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), window.Button2);
  // Qt has separate key codes for Return and for the Enter of the keypad, so each is tried on a
  // button.
  QTest::keyClick(window.Button2, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, kPatchedText}));
  EXPECT_TRUE(sameBytes(gameBytes(), patchedBytes(original)));
  QTest::keyClick(window.Button2, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), window.Button3);
  QTest::keyClick(window.Button3, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PatcherWindowTest, FailingCheckAfterAPassWithdrawsThePatch) {
  passCheck();
  // The sizes on either side of ExpectedSize must both fail, which leaves no room for a test of
  // "at least" or "at most". Each round ends with a passing check, so the next one again starts
  // with Button2 enabled and shows it being withdrawn.
  for (std::int64_t size : {ExpectedSize - 1, ExpectedSize + 1}) {
    std::string wrong = gameFileBytes(size);
    writeGame(wrong);
    click(window.Button1);
    EXPECT_EQ(state(), (WindowState{kWrongText, kRed, false, ""})) << size;
    pressAlt(Qt::Key_A);
    EXPECT_TRUE(sameBytes(gameBytes(), wrong));

    writeGame(original);
    click(window.Button1);
    EXPECT_EQ(state(), (WindowState{kCorrectText, kGreen, true, ""}));
  }
}

TEST_F(PatcherWindowTest, ReadOnlyFileEndsTheCheckInTheErrorBox) {
  writeGame(original);
  // A read-only file could still be read, yet the check must end in an error before a patch is
  // even tried. Neither result text appears, since no verdict was reached.
  game.makeReadOnly("race.bin");
  WindowState fresh = state();
  pressAlt(Qt::Key_C);
  expectErrorBox("Dateizugriff verweigert.");
  EXPECT_EQ(state(), fresh);
}

TEST_F(PatcherWindowTest, ReadOnlyFileAfterAPassLeavesThePass) {
  passCheck();
  game.makeReadOnly("race.bin");
  WindowState passed = state();
  click(window.Button1);
  expectErrorBox("Dateizugriff verweigert.");
  // The error says nothing about the version, so the earlier pass stands and Button2 stays
  // enabled. The patch then meets the same refusal itself and leaves the bytes alone.
  EXPECT_EQ(state(), passed);
  pressAlt(Qt::Key_A);
  expectErrorBox("Dateizugriff verweigert.");
  EXPECT_EQ(state(), passed);
  EXPECT_TRUE(sameBytes(gameBytes(), original));
}

TEST_F(PatcherWindowTest, FileReplacedAfterTheCheckIsNotPatched) {
  passCheck();
  std::string replaced = gameFileBytes(ExpectedSize + 1);
  // The file is swapped between check and patch. The earlier pass alone must not be enough: the
  // patch has to notice the wrong version at the click and write nothing.
  writeGame(replaced);
  WindowState passed = state();
  pressAlt(Qt::Key_A);
  expectErrorBox(
      "race.bin is no longer the correct version! Nothing was patched. Click Check version!");
  EXPECT_EQ(state(), passed);
  EXPECT_TRUE(sameBytes(gameBytes(), replaced));

  game.makeFolder("elsewhere");
  // With the file moved away, the patch must report it as not found and must not create a new
  // race.bin in its place.
  std::filesystem::rename(game / "race.bin", game / "elsewhere/race.bin");
  click(window.Button2);
  expectErrorBox("Datei nicht gefunden.");
  EXPECT_EQ(state(), passed);
  EXPECT_FALSE(game.exists("race.bin"));
}

TEST_F(PatcherWindowTest, PatchFailingPartWayShowsNoSuccess) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no limit on the size of the files a process writes";
#else
  passCheck();
  WindowState passed = state();
  const std::size_t afterSecondEntry = 528326;
  {
    // The limit lasts only as long as this inner block, so the second press below can write
    // freely.
    testing_support::FileSizeLimit writesEndAt(afterSecondEntry);
    pressAlt(Qt::Key_A);
  }
  expectErrorBox("Kapazität der Diskette/Festplatte erschöpft.");
  EXPECT_EQ(state(), passed);
  // The file is changed in place and not rolled back: changes below the limit are there, and the
  // rest is still as in the original.
  EXPECT_TRUE(sameBytes(gameBytes(), testing_support::patchedBelow(original, afterSecondEntry)));

  // A half-patched file can be finished by pressing again, with no new check in between, as
  // Button2 stayed enabled.
  pressAlt(Qt::Key_A);
  EXPECT_TRUE(sameBytes(gameBytes(), patchedBytes(original)));
  EXPECT_EQ(window.Label6->text(), kPatchedText);
#endif
}

TEST_F(PatcherWindowTest, ExitClosesTheWindowByClickOrAccelerator) {
  click(window.Button3);
  EXPECT_FALSE(window.isVisible());

  // The window is a member of the fixture, so closing it only hides it and the same object can be
  // shown again. It must be active once more before the accelerator is sent.
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  pressAlt(Qt::Key_X);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace gridfill
