// Names written on Windows, in the Western European code page, in the window on a system whose
// names are UTF-8: shown as they were meant, and kept as their bytes for every rename and in saved
// sets.
#include <QListWidget>

#include "tests/paddock/window/window_fixture.h"

namespace paddock {
namespace {

#ifndef _WIN32

const QString kCitroenDs = QString::fromUtf8("Citro\xC3\xABn DS");

class WindowsNamesTest : public WindowFixture {
 protected:
  QString shown(platform::FileListBox* list, int row) {
    return list->model()->data(list->model()->index(row, 0)).toString();
  }

  testing_support::TempFolder sets;
};

TEST_F(WindowsNamesTest, ACarNamedInTheCodePageIsShownAsMeantAndMovedUnderItsOwnBytes) {
  folder.write("Citro\xEBn DS.cat", "the DS");
  writeFiles({"viper.car"});
  open();
  ASSERT_EQ(form->FileListBox1->count(), 1);
  EXPECT_EQ(shown(form->FileListBox1, 0), kCitroenDs + ".cat");
  select(form->FileListBox1, {"Citro\xEBn DS.cat"});
  EXPECT_EQ(form->Label5->text(), kCitroenDs + ".cat");

  press(form->Button2);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  EXPECT_EQ(folder.read("Citro\xEBn DS.car"), "the DS");
  EXPECT_EQ(form->FileListBox2->names(), (Names{"viper.car", "Citro\xEBn DS.car"}));
  EXPECT_EQ(shown(form->FileListBox2, 1), kCitroenDs + ".car");

  dialogs.chooseNext(sets / "mine.set");
  press(form->Button5);
  EXPECT_EQ(sets.read("mine.set"), "viper.car\r\nCitro\xEBn DS.car\r\n");
}

// A set saved on Windows finds the car stored in UTF-8, shows its line as meant and activates
// the car under the name this system gave it.
TEST_F(WindowsNamesTest, ASetFromWindowsFindsItsCarsAndWarnsAboutMissingOnesAsMeant) {
  folder.write("Citro\xC3\xABn DS.cat", "the DS");
  writeFiles({"viper.car"});
  open();
  sets.write("windows.set", "Citro\xEBn DS.car\r\nviper.car\r\n");
  dialogs.chooseNext(sets / "windows.set");
  press(form->Button4);
  EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front();
  ASSERT_EQ(form->ListBox1->count(), 2);
  EXPECT_EQ(form->ListBox1->item(0)->text(), kCitroenDs + ".car");
  press(form->Button6);
  EXPECT_EQ(form->FileListBox2->names(), (Names{"Citro\xC3\xABn DS.car", "viper.car"}));
  EXPECT_EQ(folder.read("Citro\xC3\xABn DS.car"), "the DS");

  sets.write("missing.set", "Citro\xEBn SM.car\r\n");
  dialogs.chooseNext(sets / "missing.set");
  press(form->Button4);
  EXPECT_EQ(boxes.texts(), Names{"The car Citro\xEBn SM.car does not exist!"});
  EXPECT_EQ(form->Label5->text(),
            QString::fromUtf8("PANIC!!! Citro\xC3\xABn SM.car does not exist!"));
}

#endif

}  // namespace
}  // namespace paddock
