// The review dialog on a real reviewed drop: a row for each car with its picture, name and
// figures, the check box and the choice for a taken name, kept in step; the cars already there
// and what is refused below the list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cstring>

#include "paddock/packs/drop_review.h"
#include "paddock/window/pack_review_dialog.h"
#include "platform/index/folder_index.h"
#include "tests/paddock/packs/pack_builder.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"
#include "tools/sample_car_file.h"

namespace paddock {
namespace {

using packs::CarChoice;
using testing_support::packFile;
using testing_support::PackFormat;

// Built from the iterator pair, so the length comes from the vector and a zero byte doesn't cut
// the string short.
std::string bytesOf(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Only the weight varies between calls. SetUp relies on this: equal weights give equal bytes
// (Viper, 2500 on both sides), while different ones make a car of the same name differ (Zephyr,
// 3000 against 3100.5).
std::string carFile(float weight) {
  return bytesOf(tools::makeCarFile({weight, 450, 6000, 480.5f, 4500}, "car", 4000));
}

// Fills all three channels with one shade, so a test can tell the picture by its red value alone.
// The cast comes first so that the product is computed as std::size_t: 40 by 30 gives 3600 bytes.
platform::RgbImage flat(int width, int height, unsigned char shade) {
  platform::RgbImage image{width, height, {}};
  image.pixels.assign(std::size_t(width) * height * 3, shade);
  return image;
}

// A single even shade, because the tests expect exactly 200 after JPEG coding and scaling; a
// picture with detail could come back with slightly different values.
std::string picture(int width, int height) {
  tools::Picture pixels{width, height, tools::PixelKind::Rgb, {}};
  pixels.pixels.assign(std::size_t(width) * height * 3, 200);
  return bytesOf(tools::encodeJpeg(pixels));
}

// Table rows and cars are numbered separately: rowOf gives a row for the dialog's cells, carOf an
// index into drop.plan.cars, which is also the index into choices().
class PackReviewDialogTest : public ::testing::Test {
 protected:
  // In the car folder: Zephyr (other bytes) and Viper (the same bytes as the pack's). In the
  // pack: Zephyr with a picture, Falcon without one, Viper, Blank (no figures), a refused link.
  void SetUp() override {
    cars.write("Zephyr.cat", carFile(3000));
    cars.write("Viper.cat", carFile(2500));
    std::string zip = downloads / "pack.zip";
    testing_support::writePack(
        zip, PackFormat::Zip,
        {packFile("Zephyr.car", carFile(3100.5f)),
         packFile("Zephyr.jpg", picture(320, 200)),
         packFile("Falcon.car", carFile(2900)),
         packFile("Viper.car", carFile(2500)),
         packFile("Blank.car", "no figures"),
         {"Evil.car", "", testing_support::PackEntryKind::SymbolicLink, "/etc/passwd"}});
    // The car folder is filled before this point, so that the review finds the names already
    // taken.
    platform::FolderIndex index(cars.path());
    // As inactive cars the pack's .car files are to be named .cat, which is why Zephyr.car meets
    // Zephyr.cat.
    drop = packs::reviewDrop({zip}, index, CarState::Inactive, {});
    // Shade 10 against the 200 of the pack's picture tells which of the two a row shows.
    look.placeholder = flat(40, 30, 10);
    look.decimalSeparator = ',';
  }

  // The name is the first line of its cell, so the newline in the search makes the whole name
  // match and not just its beginning. ADD_FAILURE lets a function that returns a value report a
  // missing row; the test then goes on with row 0.
  int rowOf(const PackReviewDialog& dialog, const std::string& name) const {
    for (int row = 0; row < dialog.cars->rowCount(); ++row) {
      if (dialog.cars->item(row, PackReviewDialog::NameColumn)
              ->text()
              .startsWith(QString::fromStdString(name + "\n"))) {
        return row;
      }
    }
    ADD_FAILURE() << "no row of " << name;
    return 0;
  }

  // Looks for the stem, without an extension, unlike rowOf.
  std::size_t carOf(const std::string& stem) const {
    for (std::size_t i = 0; i < drop.plan.cars.size(); ++i) {
      if (drop.plan.cars[i].stem == stem) {
        return i;
      }
    }
    ADD_FAILURE() << "no car " << stem;
    return 0;
  }

  static Qt::CheckState checkOf(const PackReviewDialog& dialog, int row) {
    return dialog.cars->item(row, PackReviewDialog::CheckColumn)->checkState();
  }

  static QImage pictureOf(const PackReviewDialog& dialog, int row) {
    return dialog.thumbnails->pixmapOf(row).toImage();
  }

  testing_support::TempFolder cars;
  testing_support::TempFolder downloads;
  packs::ReviewedDrop drop;
  ReviewLook look;
};

TEST_F(PackReviewDialogTest, EachCarHasARowWithItsPictureNameAndFigures) {
  PackReviewDialog dialog(drop, look);
  ASSERT_EQ(dialog.cars->rowCount(), 3) << "Zephyr, Falcon, Blank; Viper is already there";
  int zephyr = rowOf(dialog, "Zephyr.cat");
  EXPECT_EQ(dialog.cars->item(zephyr, PackReviewDialog::NameColumn)->text(),
            "Zephyr.cat\nfrom pack.zip: Zephyr.car\nName taken by Zephyr.cat");
  EXPECT_EQ(dialog.cars->item(zephyr, PackReviewDialog::FiguresColumn)->text(),
            "Weight: 3100,5 lb\nPower: 450 hp at 6000 rpm\nTorque: 480,5 lb-ft at 4500 rpm");
  QImage shown = pictureOf(dialog, zephyr);
  // 320 by 200 scaled to a width of 96 keeps its shape: 96 * 200 / 320 = 60. The pixel read next,
  // (48, 30), is its centre.
  EXPECT_EQ(shown.size(), QSize(96, 60));
  EXPECT_EQ(QColor(shown.pixel(48, 30)).red(), 200) << "the pack's picture";

  // Falcon brings no picture: the window's placeholder stands in for it.
  int falcon = rowOf(dialog, "Falcon.cat");
  // This pixel lies outside the placeholder's own 40 by 30, so the check also needs the row's
  // image to be larger than that.
  EXPECT_EQ(QColor(pictureOf(dialog, falcon).pixel(48, 30)).red(), 10);
  EXPECT_EQ(dialog.cars->item(falcon, PackReviewDialog::PictureColumn)->toolTip(),
            "The pack brings no picture of this car.");

  int blank = rowOf(dialog, "Blank.cat");
  EXPECT_TRUE(dialog.cars->item(blank, PackReviewDialog::FiguresColumn)->text().isEmpty());
  EXPECT_EQ(dialog.cars->item(blank, PackReviewDialog::FiguresColumn)->toolTip(),
            "No figures: the car file ends before them.");

  QList<QPlainTextEdit*> below = dialog.findChildren<QPlainTextEdit*>();
  // One text field holds both the cars already there and the refused entries; the assertion guards
  // the below[0] that follows.
  ASSERT_EQ(below.size(), 1);
  QString text = below[0]->toPlainText();
  EXPECT_TRUE(text.contains("Already there with the same bytes, nothing to do (1 car):"));
  EXPECT_TRUE(text.contains("Viper.cat, from pack.zip: Viper.car")) << text.toStdString();
  EXPECT_TRUE(text.contains("Not installed:"));
  EXPECT_TRUE(text.contains("pack.zip: Evil.car")) << text.toStdString();
}

TEST_F(PackReviewDialogTest, FreeNamesAreCheckedAndTakenOnesSkippedAtFirst) {
  PackReviewDialog dialog(drop, look);
  int falcon = rowOf(dialog, "Falcon.cat");
  EXPECT_EQ(checkOf(dialog, falcon), Qt::Checked);
  // A free name leaves nothing to choose between, so the row has plain text in place of a box.
  EXPECT_EQ(dialog.choiceBox(falcon), nullptr);
  EXPECT_EQ(dialog.cars->item(falcon, PackReviewDialog::ChoiceColumn)->text(), "Install");
  int zephyr = rowOf(dialog, "Zephyr.cat");
  EXPECT_EQ(checkOf(dialog, zephyr), Qt::Unchecked);
  QComboBox* box = dialog.choiceBox(zephyr);
  ASSERT_NE(box, nullptr);
  QStringList offered;
  for (int i = 0; i < box->count(); ++i) {
    offered << box->itemText(i);
  }
  // The order matters too: the next test picks entries by index, 0 for Skip and 2 for Replace.
  EXPECT_EQ(offered, QStringList({"Skip", "Free name (Zephyr (2).cat)", "Replace Zephyr.cat"}));
  EXPECT_EQ(box->currentText(), "Skip");
  std::vector<CarChoice> choices = dialog.choices();
  EXPECT_EQ(choices[carOf("Zephyr")], CarChoice::Skip);
  EXPECT_EQ(choices[carOf("Falcon")], CarChoice::Install);
}

// The check box and the choice say the same whichever the player uses.
TEST_F(PackReviewDialogTest, TheCheckBoxAndTheChoiceFollowEachOther) {
  PackReviewDialog dialog(drop, look);
  int zephyr = rowOf(dialog, "Zephyr.cat");
  QComboBox* box = dialog.choiceBox(zephyr);
  ASSERT_NE(box, nullptr);

  // Setting the state in code makes the table emit itemChanged, just as a click would. Ticking a
  // taken name settles on the free name, not on replacing the player's car.
  dialog.cars->item(zephyr, PackReviewDialog::CheckColumn)->setCheckState(Qt::Checked);
  EXPECT_EQ(box->currentText(), "Free name (Zephyr (2).cat)");
  EXPECT_EQ(dialog.choices()[carOf("Zephyr")], CarChoice::FreeName);

  // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so the test
  // sets the index first and then emits the signal itself.
  box->setCurrentIndex(2);
  emit box->activated(2);
  EXPECT_EQ(dialog.choices()[carOf("Zephyr")], CarChoice::Replace);
  EXPECT_EQ(checkOf(dialog, zephyr), Qt::Checked);

  box->setCurrentIndex(0);
  emit box->activated(0);
  EXPECT_EQ(dialog.choices()[carOf("Zephyr")], CarChoice::Skip);
  EXPECT_EQ(checkOf(dialog, zephyr), Qt::Unchecked);

  int falcon = rowOf(dialog, "Falcon.cat");
  // Without a box, the row's own text has to follow the check box.
  dialog.cars->item(falcon, PackReviewDialog::CheckColumn)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(dialog.choices()[carOf("Falcon")], CarChoice::Skip);
  EXPECT_EQ(dialog.cars->item(falcon, PackReviewDialog::ChoiceColumn)->text(), "Skip");
}

}  // namespace
}  // namespace paddock
