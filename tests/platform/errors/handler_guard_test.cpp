// The guard around event handlers: a failure ends the handler, shows the error box and goes no
// further.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/errors/handler_guard.h"
#include "platform/errors/program_error.h"
#include "tests/support/recording_message_boxes.h"

namespace platform {
namespace {

using testing_support::RecordingMessageBoxes;

// The message of streamCannotOpen has no closing full stop, but the box text ends in one, so it is
// added on the way to the box. An exception leaving runGuarded would fail the test before its
// first check.
TEST(HandlerGuardTest, AFileErrorEndsTheHandlerInTheErrorBox) {
  RecordingMessageBoxes boxes;
  runGuarded("Paddock", boxes, [] { throw streamCannotOpen("nosuch.jpg"); });
  ASSERT_EQ(boxes.boxes().size(), 1u);
  const Box& box = boxes.boxes()[0];
  EXPECT_EQ(box.kind, BoxKind::Error);
  EXPECT_EQ(box.caption, "Paddock");
  EXPECT_EQ(box.text, "Datei nosuch.jpg kann nicht geöffnet werden.");
  EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
}

TEST(HandlerGuardTest, AMessageEndingInPunctuationGetsNoSecondFullStop) {
  RecordingMessageBoxes boxes;
  runGuarded("Gridfill", boxes, [] { throw ProgramError(99, "Halt!"); });
  // Stops the test unless there is exactly one box, as the next line indexes into the list.
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Halt!"});
  EXPECT_EQ(boxes.boxes()[0].caption, "Gridfill");
}

TEST(HandlerGuardTest, AnyOtherExceptionIsReportedTooInsteadOfEndingTheProgram) {
  RecordingMessageBoxes boxes;
  // This exception carries no number, so the box shows its what() text, with a full stop added
  // after the g.
  runGuarded("Paddock", boxes, [] { throw std::length_error("too long"); });
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"too long."});
}

TEST(HandlerGuardTest, AHandlerThatSucceedsShowsNothing) {
  RecordingMessageBoxes boxes;
  // Counting the runs shows that the guard calls the handler exactly once.
  int runs = 0;
  runGuarded("Paddock", boxes, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace platform
