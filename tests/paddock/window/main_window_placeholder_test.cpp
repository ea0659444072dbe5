// The placeholder picture where the game folder has none: the copy the program's installation
// brings shows as if it lay in the game folder, at start-up and for every car without a picture;
// only where there is none anywhere, or it cannot be read or decoded, does the error box say so.
#include <filesystem>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

const QSize kInstalledSize(33, 22);

class PlaceholderTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    writeFiles({"plain.cat", "shown.cat", "viper.car"});
    writePicture("shown.jpg", QSize(50, 20));
    std::filesystem::remove(folder / "nosuch.jpg");
  }

  void clickCar(const std::string& name) {
    click(form->FileListBox1, rowOf(form->FileListBox1, name));
  }
};

TEST_F(PlaceholderTest, TheInstallationsCopyShowsWhereTheGameFolderHasNone) {
  writePicture(installed, "nosuch.jpg", kInstalledSize);
  open();
  EXPECT_EQ(form->Image1->picture().size(), kInstalledSize) << "at start-up";
  clickCar("shown.cat");
  EXPECT_EQ(form->Image1->picture().size(), QSize(50, 20));
  clickCar("plain.cat");
  EXPECT_EQ(form->Image1->picture().size(), kInstalledSize);
  EXPECT_EQ(textOf(form->Label5), "plain.cat");
  EXPECT_TRUE(form->FileListBox1->isSelected(rowOf(form->FileListBox1, "plain.cat")));
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

TEST_F(PlaceholderTest, TheGameFoldersOwnPlaceholderComesFirst) {
  writePicture(installed, "nosuch.jpg", kInstalledSize);
  writePicture("NoSuch.JPG", kPlaceholderSize);
  open();
  clickCar("plain.cat");
  EXPECT_EQ(form->Image1->picture().size(), kPlaceholderSize);
  std::filesystem::remove(folder / "NoSuch.JPG");
  clickCar("shown.cat");
  clickCar("plain.cat");
  EXPECT_EQ(form->Image1->picture().size(), kInstalledSize) << "one taken away since the start";
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
}

// The error box of a picture that cannot be shown names the game folder's file, as it always did.
TEST_F(PlaceholderTest, WithoutAPlaceholderThatCanBeShownTheErrorBoxSaysSo) {
  struct Case {
    const char* installedCopy;  // nullptr: none
    std::string error;
  };
  const Case cases[] = {
      {nullptr, "Datei nosuch.jpg kann nicht geöffnet werden."},
      {"\xff\xd8 no more of a picture than this", "JPEG-Fehler #"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::filesystem::remove(installed / "nosuch.jpg");
    if (c.installedCopy != nullptr) {
      installed.write("nosuch.jpg", c.installedCopy);
    }
    boxes.clear();
    open();
    ASSERT_EQ(boxes.boxes().size(), 1u) << "at start-up";
    EXPECT_EQ(boxes.boxes()[0].text.substr(0, c.error.size()), c.error);
    clickCar("shown.cat");
    clickCar("plain.cat");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text.substr(0, c.error.size()), c.error);
    EXPECT_EQ(textOf(form->Label5), "shown.cat") << "the preview stops at the picture";
  }
}

}  // namespace
}  // namespace paddock
