// Which mouse gestures on a car list are clicks: only the left button selects and shows a car;
// the right and middle buttons, and the focused entry Qt sets as a list gains the focus, leave the
// selection, the caption and the picture as they are, also while a set is in review.
#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

class ClicksTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"a.cat", "b.cat", "c.cat", "viper.car"});
    writePicture("b.jpg", QSize(50, 20));
    open();
  }

  void clickWith(Qt::MouseButton button, platform::FileListBox* list, int row) {
    QTest::mouseClick(list->viewport(), button, Qt::NoModifier, centreOf(list, row));
  }

  std::vector<bool> selection() { return form->FileListBox1->selection(); }
};

constexpr Qt::MouseButton kOtherButtons[] = {Qt::RightButton, Qt::MiddleButton};

// The window opens with the inactive list focused, which gave it a focused entry, not selected.
TEST_F(ClicksTest, TheRightOrMiddleButtonOnAFreshWindowShowsNoCar) {
  ASSERT_EQ(form->FileListBox1->focusedRow(), 0);
  for (Qt::MouseButton button : kOtherButtons) {
    SCOPED_TRACE(button);
    clickWith(button, form->FileListBox1, 1);
    EXPECT_EQ(textOf(form->Label5), "no car selected");
    EXPECT_EQ(selection(), std::vector<bool>(3, false));
  }
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

TEST_F(ClicksTest, TheRightOrMiddleButtonOnAnotherCarKeepsTheCarShown) {
  select(form->FileListBox1, {"b.cat"});
  for (Qt::MouseButton button : kOtherButtons) {
    SCOPED_TRACE(button);
    clickWith(button, form->FileListBox1, 2);
    clickWith(button, form->FileListBox2, 0);
    EXPECT_EQ(textOf(form->Label5), "b.cat");
    EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(form->FileListBox2->isSelected(0));
  }
}

// A box takes the focus; back in the list Qt gives it a focused entry again. A right click then
// must not wipe the set's name, which the review shows in the caption.
TEST_F(ClicksTest, ARightClickDuringASetReviewKeepsTheSetsName) {
  folder.write("mine.set", "a.car\r\n");
  dialogs.chooseNext(folder / "mine.set");
  press(form->Button4);
  ASSERT_EQ(textOf(form->Label5), "mine.set");
  form->FileListBox2->setFocus(Qt::TabFocusReason);
  form->FileListBox1->setFocus(Qt::TabFocusReason);
  clickWith(Qt::RightButton, form->FileListBox1, 2);
  clickWith(Qt::RightButton, form->FileListBox2, 0);
  EXPECT_EQ(textOf(form->Label5), "mine.set");
  EXPECT_TRUE(form->Button6->isVisible());
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

}  // namespace
}  // namespace paddock
