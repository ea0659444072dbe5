// The selection preview: the picture and name of the last clicked car, the placeholder for a car
// without picture, and pictures that are empty, broken or missing.
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/open_files.h"

namespace paddock {
namespace {

// Drives the two car lists with real mouse and key events and reads the outcome from Image1 and
// Label5, with message boxes caught in boxes. The files are written before the window opens, so
// the lists already hold them when a test makes its first click. The pictures differ in size, and
// the size alone tells which one is on show. Tests that take a file away or add one do so after
// opening, which shows that pictures are looked up at the click and not kept from start-up.
class PreviewTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"plain.cat", "empty.cat", "broken.cat", "shown.cat", "Fast.car", "slow.car"});
    writePicture("shown.jpg", QSize(50, 20));
    // In capitals, while the car is Fast.car: the picture is found only if the lookup ignores
    // case.
    writePicture("FAST.JPG", QSize(60, 25));
    folder.write("empty.jpg");
    // The two bytes that begin a JPEG, then plain text, so that opening succeeds and decoding
    // fails. The space also ends the hex escape; a letter from a to f there would be read as part
    // of it.
    folder.write("broken.jpg", "\xff\xd8 no more of a picture than this");
    open();
  }

  // A failed ASSERT_GE leaves only this helper, not the test that called it, so no click is made
  // on a negative row but the test's later checks still run.
  void clickCar(platform::FileListBox* list, const std::string& name) {
    int row = rowOf(list, name);
    ASSERT_GE(row, 0) << name;
    click(list, row);
  }
};

TEST_F(PreviewTest, AClickShowsTheCarsPictureAndName) {
  clickCar(form->FileListBox1, "shown.cat");
  EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
  EXPECT_EQ(textOf(form->Label5), "shown.cat");
  clickCar(form->FileListBox2, "Fast.car");
  EXPECT_EQ(form->Image1->picture().size(), QSize(60, 25));
  EXPECT_EQ(textOf(form->Label5), "Fast.car");
  EXPECT_TRUE(boxes.boxes().empty());
}

// Another car's picture is put on show first, so the placeholder has to replace it and cannot be
// left over from start-up.
TEST_F(PreviewTest, ACarWithoutPictureShowsThePlaceholder) {
  clickCar(form->FileListBox1, "shown.cat");
  clickCar(form->FileListBox2, "slow.car");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  EXPECT_EQ(textOf(form->Label5), "slow.car");
}

// An empty file counts as a picture of nothing: it does not fall back to the placeholder, and the
// name still changes.
TEST_F(PreviewTest, AnEmptyPictureShowsNothingWithoutAnError) {
  clickCar(form->FileListBox1, "empty.cat");
  EXPECT_TRUE(form->Image1->picture().isNull());
  EXPECT_EQ(textOf(form->Label5), "empty.cat");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PreviewTest, ABrokenPictureIsReportedAndThePictureAndNameBeforeStay) {
  clickCar(form->FileListBox1, "shown.cat");
  // Made before the click that fails, so that a picture file left open on the error path is
  // noticed.
  const testing_support::OpenFileCheck openFiles;
  clickCar(form->FileListBox1, "broken.cat");
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].caption, "Paddock");
  // rfind from position 0 gives 0 only if the text starts with the prefix; what follows the # is
  // left open.
  EXPECT_EQ(boxes.boxes()[0].text.rfind("JPEG-Fehler #", 0), 0u) << boxes.boxes()[0].text;
  EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
  EXPECT_EQ(textOf(form->Label5), "shown.cat");
  EXPECT_TRUE(openFiles.nothingLeftOpen(folder.path()));
  // The window carries on with the next event.
  clickCar(form->FileListBox2, "Fast.car");
  EXPECT_EQ(form->Image1->picture().size(), QSize(60, 25));
}

// The placeholder is removed after the window opened, so start-up was still without an error. The
// name stays too, because the preview ends at the picture before it gets to the label.
TEST_F(PreviewTest, AMissingPlaceholderIsReportedAndThePictureBeforeStays) {
  clickCar(form->FileListBox1, "shown.cat");
  std::filesystem::remove(folder / "nosuch.jpg");
  clickCar(form->FileListBox1, "plain.cat");
  EXPECT_EQ(boxes.texts(), Names{"Datei nosuch.jpg kann nicht geöffnet werden."});
  EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
  EXPECT_EQ(textOf(form->Label5), "shown.cat");
}

TEST_F(PreviewTest, APictureRemovedSinceTheListWasReadFallsBackToThePlaceholder) {
  std::filesystem::remove(folder / "shown.jpg");
  clickCar(form->FileListBox1, "shown.cat");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PreviewTest, AFocusedEntryThatIsNotSelectedEmptiesTheName) {
  clickCar(form->FileListBox1, "broken.cat");
  boxes.clear();
  clickCar(form->FileListBox1, "shown.cat");
  // Control with Up moves the focus from shown.cat (row 3) to plain.cat (row 2) without selecting
  // it, so the focused entry and the selection differ.
  QTest::keyClick(form->FileListBox1, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(textOf(form->Label5), "");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  EXPECT_TRUE(boxes.boxes().empty());
}

// With no entry selected the name is empty, and the empty name with .jpg added gives ".jpg". Where
// that file is missing, the placeholder shows instead.
TEST_F(PreviewTest, AFileNamedOnlyDotJpgIsThePictureOfAnEmptyName) {
  writePicture(".jpg", QSize(11, 11));
  clickCar(form->FileListBox1, "shown.cat");
  QTest::keyClick(form->FileListBox1, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(form->Image1->picture().size(), QSize(11, 11));
  EXPECT_EQ(textOf(form->Label5), "");
}

TEST_F(PreviewTest, MovingTheSelectionByKeyboardPreviewsToo) {
  clickCar(form->FileListBox2, "slow.car");
  QTest::keyClick(form->FileListBox2, Qt::Key_Up);
  EXPECT_EQ(textOf(form->Label5), "Fast.car");
  EXPECT_EQ(form->Image1->picture().size(), QSize(60, 25));
}

// Qt clears the selection when a plain click below the entries is released; the preview follows.
TEST_F(PreviewTest, AClickBelowTheEntriesThatClearsTheSelectionClearsThePreview) {
  clickCar(form->FileListBox1, "shown.cat");
  QTest::mouseClick(form->FileListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(20, 200));
  EXPECT_EQ(form->FileListBox1->selection(), std::vector<bool>(4, false));
  EXPECT_EQ(textOf(form->Label5), "");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  // The button acts on the selection itself, so its warning confirms that nothing is selected any
  // more.
  press(form->Button2);
  EXPECT_EQ(boxes.texts(), Names{"Select at least one car first!"});
}

// A press with Shift or Control on an entry not selected, dragged on over the entries, selects
// as it goes; the preview shows where it ended.
TEST_F(PreviewTest, APressWithShiftOrControlDraggedOverTheEntriesPreviewsWhereItEnds) {
  platform::FileListBox* list = form->FileListBox1;  // broken, empty, plain, shown
  for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
    SCOPED_TRACE(modifier);
    // A plain click leaves row 2 alone selected, so the second round does not inherit the first
    // one's selection.
    clickCar(list, "plain.cat");
    // The press takes row 1 and the drag goes by way of row 2 to row 3. With row 2 selected
    // before, both modifiers end with rows 1 to 3 selected and row 0 left out.
    QTest::mousePress(list->viewport(), Qt::LeftButton, modifier, centreOf(list, 1));
    QTest::mouseMove(list->viewport(), centreOf(list, 2));
    QTest::mouseMove(list->viewport(), centreOf(list, 3));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, modifier, centreOf(list, 3));
    EXPECT_EQ(list->selection(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(list->focusedRow(), 3);
    EXPECT_EQ(textOf(form->Label5), "shown.cat");
    EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
  }
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PreviewTest, TheCountsAreShownAgainAfterAClick) {
  // Without these texts the counts from start-up would pass the test even if the click wrote none.
  form->Label6->setText("stale");
  form->Label7->setText("stale");
  clickCar(form->FileListBox1, "plain.cat");
  EXPECT_EQ(textOf(form->Label6), "4 cars");
  EXPECT_EQ(textOf(form->Label7), "2 cars");
}

}  // namespace
}  // namespace paddock
