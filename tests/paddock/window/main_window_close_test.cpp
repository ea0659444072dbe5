// The close guard: every way of closing asks when "viper.car" is not active, and only Yes
// closes.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <ostream>

#include "tests/paddock/window/window_fixture.h"
#include "tests/support/modal_fallback.h"

namespace paddock {
namespace {

using CloseQuestionTest = WindowFixture;

// The file name is in mixed case on purpose: "Viper.CAR" has to count as the active Viper car, so
// the press on Button1 closes the window and the recorder holds no box.
TEST_F(CloseQuestionTest, WithTheViperCarActiveExitClosesWithoutAQuestion) {
  writeFiles({"Viper.CAR"});
  open();
  press(form->Button1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(boxes.boxes().empty());
}

// Pairs the answer given to the question with whether the window may close on it.
struct CloseCase {
  platform::BoxAnswer answer;
  bool closes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CloseCase; a failing case then names its answer instead of dumping bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
  switch (c.answer) {
    case platform::BoxAnswer::Yes:
      *out << "Yes";
      break;
    case platform::BoxAnswer::No:
      *out << "No";
      break;
    case platform::BoxAnswer::Closed:
      *out << "close box";
      break;
    case platform::BoxAnswer::Ok:
      *out << "OK";
      break;
  }
}

class CloseGuardTest : public WindowFixture, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"viper.cat"});
    folder.makeFolder("viper.car");  // a folder is no car
  }
};

TEST_P(CloseGuardTest, ExitAsksAndOnlyYesCloses) {
  open();
  // The answer has to be queued before the press, because the question is asked and answered while
  // the press is still being handled.
  boxes.answerNext(GetParam().answer);
  press(form->Button1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Confirmation);
  EXPECT_EQ(boxes.boxes()[0].caption, "Bestätigen");
  EXPECT_EQ(boxes.boxes()[0].text, "The game will not run without the Viper car! Really close?");
  EXPECT_EQ(boxes.boxes()[0].buttons, (Names{"&Ja", "&Nein"}));
  EXPECT_EQ(form->isVisible(), !GetParam().closes);
}

// x.cat beside x.car puts the window into its conflict lock, and opening it already reports that
// in a box. The recorder is cleared so that the last check sees the close question alone. Button1
// is disabled by hand, which leaves close() as the only way out.
TEST_P(CloseGuardTest, TheCloseBoxAsksEvenInTheConflictLock) {
  writeFiles({"x.cat", "x.car"});
  open();
  ASSERT_FALSE(form->Button2->isEnabled());
  form->Button1->setEnabled(false);
  boxes.clear();
  boxes.answerNext(GetParam().answer);
  EXPECT_EQ(form->close(), GetParam().closes);
  EXPECT_EQ(boxes.texts(), Names{std::string(kCloseQuestion)});
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseGuardTest,
                         ::testing::Values(CloseCase{platform::BoxAnswer::Yes, true},
                                           CloseCase{platform::BoxAnswer::No, false},
                                           CloseCase{platform::BoxAnswer::Closed, false}));

TEST_F(CloseQuestionTest, AfterNoTheProgramRunsOnAndAsksAgainNextTime) {
  open();
  // Only one answer is queued, so it serves the first try and the second falls back to the
  // default. Two recorded boxes show that a No is not remembered.
  boxes.answerNext(platform::BoxAnswer::No);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  press(form->Button1);  // answered Yes by default
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(boxes.boxes().size(), 2u);
}

// The real question box, answered from the keyboard.
class RealCloseQuestionTest : public WindowFixture {
 protected:
  // close() blocks inside the dialog's exec(), so the key must be scheduled beforehand: the zero
  // timer fires once the dialog's own event loop runs. Returns whether the window closed.
  bool closeAnswering(Qt::Key key) {
    QTimer::singleShot(0, form.get(), [key] {
      QWidget* box = QApplication::activeModalWidget();
      if (box != nullptr) {
        // The key goes to the focused child, as real typing would, and to the box itself if no
        // child has the focus.
        QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
      }
    });
    testing_support::ModalFallback fallback;
    // Installs the real dialogs for this call only; the responder's scope ends with the function.
    platform::ScopedBoxResponder none(real_);
    bool closed = form->close();
    EXPECT_FALSE(fallback.fired()) << "the key left the question box up";
    return closed;
  }

 private:
  // Hands every box on to the screen, shadowing the recorder the fixture installed.
  struct Screen : platform::MessageBoxes {
    platform::BoxAnswer show(const platform::Box& box) override {
      platform::PlatformMessageBox dialog(box, QApplication::activeWindow());
      dialog.exec();
      return dialog.answer();
    }
  } real_;
};

// Escape comes first because it leaves the window open for the second try; Enter then takes the
// question's default button and closes it.
TEST_F(RealCloseQuestionTest, EscapeKeepsTheWindowOpenAndEnterCloses) {
  open();
  EXPECT_FALSE(closeAnswering(Qt::Key_Escape));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(closeAnswering(Qt::Key_Return));
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace paddock
