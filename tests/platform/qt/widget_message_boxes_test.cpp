// The real message boxes: captions, buttons and icons, and what Enter, Esc and the close box
// answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "platform/qt/widget_message_boxes.h"
#include "tests/support/modal_fallback.h"
#include "tests/support/recording_message_boxes.h"

namespace platform {
namespace {

using testing_support::RecordingMessageBoxes;

// Puts real QMessageBox dialogs on the screen and compares what they show and return with expected
// values. Showing a box blocks until it is gone, so a zero-length timer armed beforehand inspects
// the box and acts on it from within the box's own event loop. What the timer finds travels back
// in a Seen, while the answer comes back from the show call. The parameterised tests hold both
// against the rows of BoxCase, and the last test checks that scoped responders take boxes before
// they become real.
enum class Gesture { Enter, Return, Escape, CloseBox, ClickSecondButton };

struct Seen {
  QString caption;
  QString text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString focusedButton;
  // Stays false when the timer found no message box; the other fields then still hold their
  // defaults and say nothing about the box.
  bool shown = false;
  bool stuck = false;  // the gesture left the box up
};

// Shows the box for real and, once it is up, records what it looks like and does gesture.
// An OK box answers Ok however it went away, so only stuck tells whether the gesture closed it.
BoxAnswer showAndAnswer(const Box& box, Gesture gesture, Seen& seen) {
  QTimer answerOnceUp;
  answerOnceUp.setSingleShot(true);
  // Capturing by reference is sound because the timer is a local of this function and cannot fire
  // after gesture and seen are gone.
  QObject::connect(&answerOnceUp, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without a message box on top no gesture is made, and shown stays false for the caller to
    // notice.
    if (shown == nullptr) {
      return;
    }
    seen.shown = true;
    seen.caption = shown->windowTitle();
    seen.text = shown->text();
    seen.icon = shown->icon();
    for (QAbstractButton* button : shown->buttons()) {
      // This appends, so a Seen serves one box only: reused for a second OK box it would hold "OK"
      // twice.
      seen.buttons << button->text();
    }
    // With no focused child the keys go to the box itself, so Esc can still reach it.
    QWidget* focus = shown->focusWidget() != nullptr ? shown->focusWidget() : shown;
    if (auto* focusedButton = qobject_cast<QAbstractButton*>(focus)) {
      seen.focusedButton = focusedButton->text();
    }
    switch (gesture) {
      case Gesture::Enter:
        QTest::keyClick(focus, Qt::Key_Enter);
        break;
      case Gesture::Return:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
      case Gesture::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
      case Gesture::CloseBox:
        shown->close();
        break;
      case Gesture::ClickSecondButton:
        // Needs a box with two buttons: value(1) is "&Nein" on a confirmation but null on a box
        // that has only OK.
        QTest::mouseClick(shown->buttons().value(1), Qt::LeftButton);
        break;
    }
  });
  // Must be started before the box is shown, since show returns only after the box has gone. A
  // timeout of 0 fires as soon as an event loop runs, which here is the box's own.
  answerOnceUp.start(0);
  // Has to exist before the box is shown and be asked after it, so that a gesture without effect
  // ends as a failed check and not as a hanging run.
  testing_support::ModalFallback fallback;
  BoxAnswer given = WidgetMessageBoxes().show(box);
  seen.stuck = fallback.fired();
  return given;
}

struct BoxCase {
  BoxKind kind;
  // The caption as the user reads it. A QString literal is UTF-16 straight from the source,
  // while a narrow literal would be in the code page the build compiles its texts into (1252 on
  // Windows, where "Bestätigen" is then no UTF-8).
  QString caption;
  // In the order the box lists them and with the ampersand that marks the access key; the first is
  // also the one expected to have the focus, so the list must not be empty.
  QStringList buttons;
  QMessageBox::Icon icon;
  BoxAnswer onEnter;
  BoxAnswer onEscape;
  // Kept apart from onEscape because a confirmation tells the two ways out apart: Esc gives No,
  // the close box gives Closed.
  BoxAnswer onCloseBox;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// A failing case is then named by its caption.
void PrintTo(const BoxCase& c, std::ostream* out) {
  *out << c.caption.toStdString();
}

class RealBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RealBoxTest, ShowsThePlatformCaptionButtonsAndIcon) {
  const BoxCase& c = GetParam();
  Seen seen;
  showAndAnswer(makeBox(c.kind, "Some text <b>as is</b>", "Paddock"), Gesture::Return, seen);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, c.caption);
  EXPECT_EQ(seen.text, QStringLiteral("Some text <b>as is</b>"));
  EXPECT_EQ(seen.buttons, c.buttons);
  EXPECT_EQ(seen.icon, c.icon);
  EXPECT_EQ(seen.focusedButton, c.buttons.first());
  EXPECT_FALSE(seen.stuck);
}

TEST_P(RealBoxTest, EnterAndReturnPressTheFirstButton) {
  const BoxCase& c = GetParam();
  for (Gesture key : {Gesture::Enter, Gesture::Return}) {
    // A fresh Seen for each key, so that nothing from the Enter pass can satisfy the checks of the
    // Return pass.
    Seen seen;
    EXPECT_EQ(showAndAnswer(makeBox(c.kind, "x", "Paddock"), key, seen), c.onEnter);
    EXPECT_FALSE(seen.stuck) << "the key left the box up";
  }
}

TEST_P(RealBoxTest, EscapeAndTheCloseBoxAnswerAsThePlatformDoes) {
  const BoxCase& c = GetParam();
  Seen escaped;
  EXPECT_EQ(showAndAnswer(makeBox(c.kind, "x", "Paddock"), Gesture::Escape, escaped), c.onEscape);
  EXPECT_FALSE(escaped.stuck) << "Esc left the box up";
  Seen closed;
  EXPECT_EQ(showAndAnswer(makeBox(c.kind, "x", "Paddock"), Gesture::CloseBox, closed),
            c.onCloseBox);
  EXPECT_FALSE(closed.stuck) << "the close box left the box up";
  // No modal widget may remain after the answers, or it would block the windows of the tests that
  // follow.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The tests pass "Paddock" as title for each kind, but only the error box is expected to carry it;
// the other three have fixed captions. The confirmation is the only row with three different
// answers: Yes, No and Closed.
INSTANTIATE_TEST_SUITE_P(EveryKind, RealBoxTest,
                         ::testing::Values(BoxCase{BoxKind::Warning,
                                                   QStringLiteral("Warnung"),
                                                   {"OK"},
                                                   QMessageBox::Warning,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok},
                                           BoxCase{BoxKind::Information,
                                                   QStringLiteral("Information"),
                                                   {"OK"},
                                                   QMessageBox::Information,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok},
                                           BoxCase{BoxKind::Confirmation,
                                                   QStringLiteral("Bestätigen"),
                                                   {"&Ja", "&Nein"},
                                                   QMessageBox::Question,
                                                   BoxAnswer::Yes,
                                                   BoxAnswer::No,
                                                   BoxAnswer::Closed},
                                           BoxCase{BoxKind::Error,
                                                   QStringLiteral("Paddock"),
                                                   {"OK"},
                                                   QMessageBox::Critical,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok,
                                                   BoxAnswer::Ok}));

TEST(RealConfirmationTest, ClickingNeinAnswersNo) {
  Seen seen;
  EXPECT_EQ(showAndAnswer(makeBox(BoxKind::Confirmation, "x"), Gesture::ClickSecondButton, seen),
            BoxAnswer::No);
  EXPECT_FALSE(seen.stuck);
}

TEST(RealErrorBoxTest, ShowsTheMessageWithItsFullStop) {
  Seen seen;
  // The timer is set up by hand here because showAndAnswer goes through show, while this test is
  // about the error call.
  QTimer answerOnceUp;
  answerOnceUp.setSingleShot(true);
  QObject::connect(&answerOnceUp, &QTimer::timeout, [&] {
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.shown = true;
      seen.caption = shown->windowTitle();
      seen.text = shown->text();
      shown->close();
    }
  });
  answerOnceUp.start(0);
  testing_support::ModalFallback fallback;
  // The message goes in without a full stop and is expected on the box with one.
  WidgetMessageBoxes().error("Paddock", "Datei nosuch.jpg kann nicht geöffnet werden");
  EXPECT_FALSE(fallback.fired()) << "the close box left the error box up";
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.caption, QStringLiteral("Paddock"));
  EXPECT_EQ(seen.text, QStringLiteral("Datei nosuch.jpg kann nicht geöffnet werden."));
}

TEST(ScopedBoxResponderTest, TakesEveryBoxWhileItLivesAndHandsBackAfterwards) {
  RecordingMessageBoxes outer;
  RecordingMessageBoxes inner;
  // Made before either responder is in place, so the test also shows that the responder is looked
  // up when a box is shown, not when this object is built.
  WidgetMessageBoxes boxes;
  {
    ScopedBoxResponder outerScope(outer);
    {
      ScopedBoxResponder innerScope(inner);
      inner.answerNext(BoxAnswer::No);
      EXPECT_EQ(boxes.confirmation("first"), BoxAnswer::No);
    }
    // The inner scope has ended, so this box goes to outer; that inner holds only "first" proves
    // it.
    boxes.warning("second");
  }
  EXPECT_EQ(inner.texts(), std::vector<std::string>{"first"});
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(outer.boxes().size(), 1u);
  EXPECT_EQ(outer.boxes()[0].caption, "Warnung");
  // With no responder left the box is real again.
  Seen seen;
  EXPECT_EQ(showAndAnswer(makeBox(BoxKind::Information, "third"), Gesture::Escape, seen),
            BoxAnswer::Ok);
  EXPECT_TRUE(seen.shown);
  EXPECT_FALSE(seen.stuck);
}

}  // namespace
}  // namespace platform
