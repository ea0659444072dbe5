// The click on the car picture: the figures of the car Label5 names in an information box, in
// the user's decimal separator, nothing without a car, and read errors in the error box.
#include <QEvent>
#include <QLocale>

#include "tests/paddock/car_spec/car_file_builder.h"
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/open_files.h"

namespace paddock {
namespace {

std::string carFile(float weight) {
  testing_support::CarFileBuilder car;
  car.putBlock(0, weight, 450, 6000, 480, 4500).put(32, "FRAC");
  return car.bytes();
}

// Sets the default locale and tells the window, as the system does when the settings change;
// the locale before comes back at the end.
class LocaleChange {
 public:
  LocaleChange(QWidget& window, const QLocale& locale) : window_(window) { apply(locale); }
  ~LocaleChange() { apply(before_); }
  LocaleChange(const LocaleChange&) = delete;
  LocaleChange& operator=(const LocaleChange&) = delete;

 private:
  void apply(const QLocale& locale) {
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&window_, &change);
  }

  QWidget& window_;
  QLocale before_;
};

class CarInfoTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    folder.write("fast.car", carFile(3300));
    folder.write("light.cat", carFile(0.1f));
    folder.write("short.car", carFile(3300).substr(0, 75));
    folder.write("viper.car");
    open();
  }

  void clickCar(platform::FileListBox* list, const std::string& name) {
    int row = rowOf(list, name);
    ASSERT_GE(row, 0) << name;
    click(list, row);
  }

  void clickPicture() { QTest::mouseClick(form->Image1, Qt::LeftButton); }
};

TEST_F(CarInfoTest, AClickOnThePictureShowsTheSelectedCarsFigures) {
  clickCar(form->FileListBox2, "fast.car");
  const testing_support::OpenFileCheck openFiles;
  clickPicture();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Information);
  EXPECT_EQ(boxes.texts()[0],
            "Weight: 3300lb, Power: 450 hp at 6000 rpm, Torque: 480 lb-ft at 4500 rpm.");
  // The car file is not held, so the car can be moved at once.
  EXPECT_TRUE(openFiles.nothingLeftOpen(folder.path()));
}

TEST_F(CarInfoTest, WithoutASelectedCarTheClickShowsNothing) {
  clickPicture();
  EXPECT_EQ(textOf(form->Label5), "no car selected");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CarInfoTest, AFileTooShortForItsFiguresIsReportedInTheErrorBoxAlone) {
  clickCar(form->FileListBox2, "short.car");
  clickPicture();
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Error);
  EXPECT_EQ(boxes.boxes()[0].caption, "Paddock");
  EXPECT_EQ(boxes.texts()[0], "Lesen nach Dateiende (EOF)");
}

TEST_F(CarInfoTest, FiguresFollowTheDecimalSeparatorOfTheUsersSettings) {
  clickCar(form->FileListBox1, "light.cat");
  {
    LocaleChange german(*form, QLocale(QLocale::German));
    clickPicture();
  }
  clickPicture();
  ASSERT_EQ(boxes.texts().size(), 2u);
  EXPECT_EQ(boxes.texts()[0].substr(0, 27), "Weight: 0,100000001490116lb");
  EXPECT_EQ(boxes.texts()[1].substr(0, 27), "Weight: 0.100000001490116lb");
}

using CarNameSpellingTest = WindowFixture;

// The caption shows a name that is not valid in the display encoding with a stand-in; the click
// still reads the file of that very name.
TEST_F(CarNameSpellingTest, ThePictureClickReadsTheCarOfTheNameAsTheFolderSpellsIt) {
  const std::string name = "caf\xe9.car";
  folder.write(name, carFile(1200));
  open();
  click(form->FileListBox2, rowOf(form->FileListBox2, name));
  QTest::mouseClick(form->Image1, Qt::LeftButton);
  ASSERT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(boxes.texts()[0].substr(0, 14), "Weight: 1200lb");
}

}  // namespace
}  // namespace paddock
