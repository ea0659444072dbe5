// The picture box: natural size, centred by integer halves, clipped to the box, and a picture
// that fails to load leaves the one shown before.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <ostream>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/qt/picture_view.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"

namespace platform {
namespace {

// Picks single pixels out of a grabbed frame to pin where the picture box draws. A test makes an
// RgbImage in memory or writes a JPEG to a temporary folder, hands it to the view with setPicture
// or loadPicture, and then reads back either the view's own figures or the pixels of the frame
// around it. Frame pixels are the box's coordinates shifted by (40, 30), the place SetUp gives it.
// The paint colour differs from the frame's grey, so one pixel tells picture from background.
const QRgb kPaint = qRgb(200, 30, 60);

// Pixels are packed as three bytes, red, green, blue, row after row with no padding, so the buffer
// holds width * height * 3 bytes.
RgbImage solidPicture(int width, int height, QRgb colour = kPaint) {
  RgbImage picture;
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < width * height; ++i) {
    picture.pixels.push_back(static_cast<unsigned char>(qRed(colour)));
    picture.pixels.push_back(static_cast<unsigned char>(qGreen(colour)));
    picture.pixels.push_back(static_cast<unsigned char>(qBlue(colour)));
  }
  return picture;
}

// Needs x and y inside the picture, as nothing here checks them. In a picture 501 wide, pixel (90,
// 80) starts at byte (80 * 501 + 90) * 3 = 120510.
void paintPixel(RgbImage& picture, int x, int y, QRgb colour) {
  auto at = static_cast<std::size_t>((y * picture.width + x) * 3);
  picture.pixels[at] = static_cast<unsigned char>(qRed(colour));
  picture.pixels[at + 1] = static_cast<unsigned char>(qGreen(colour));
  picture.pixels[at + 2] = static_cast<unsigned char>(qBlue(colour));
}

// The content is plain mid-grey because callers look only at the size of what was loaded, and JPEG
// does not promise exact colours back.
void writeJpeg(const testing_support::TempFolder& folder, const std::string& name, int width,
               int height) {
  tools::Picture picture{width, height, tools::PixelKind::Rgb, {}};
  picture.pixels.assign(static_cast<std::size_t>(width * height * 3), 128);
  tools::writeBytes(folder / name, tools::encodeJpeg(picture));
}

// A picture box inside a grey frame, so that anything drawn outside the box would show.
class PictureViewTest : public ::testing::Test {
 protected:
  // The box leaves 40 pixels of frame at its left and right and 30 above and below, so drawing
  // that strays over any edge has grey to spoil.
  void SetUp() override {
    frame.setFixedSize(400, 300);
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, QColor(Qt::gray));
    frame.setPalette(palette);
    // The frame is the parent and deletes the view, so the fixture keeps a plain pointer and must
    // not delete it.
    view = new PictureView(&frame);
    view->setGeometry(40, 30, 320, 240);
  }

  // grab() renders the frame with its children without showing it, so most tests need no window on
  // screen.
  QImage framePixels() { return frame.grab().toImage(); }

  QWidget frame;
  PictureView* view = nullptr;
};

struct OriginCase {
  int width;
  int height;
  QPoint origin;
};

// GoogleTest finds this by argument lookup and names a failing case by its size, such as 100x50,
// instead of dumping its bytes.
void PrintTo(const OriginCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height;
}

class PictureOriginTest : public PictureViewTest,
                          public ::testing::WithParamInterface<OriginCase> {};

TEST_P(PictureOriginTest, TheTopLeftCornerStandsAtTheIntegerHalfOfTheSpareRoom) {
  view->setPicture(solidPicture(GetParam().width, GetParam().height));
  EXPECT_EQ(view->pictureOrigin(), GetParam().origin);
}

// Halves are cut towards zero, on both sides of it. 101x51 leaves 219 and 189 spare, giving (109,
// 94). 321x241 leaves -1 each way, which gives 0, not -1; 401x301 leaves -81 and -61, giving (-40,
// -30), the same as 400x300. A rounding shift or floor would fail these odd sizes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureOriginTest,
    ::testing::Values(OriginCase{320, 240, {0, 0}}, OriginCase{100, 50, {110, 95}},
                      OriginCase{101, 51, {109, 94}}, OriginCase{1, 1, {159, 119}},
                      OriginCase{321, 241, {0, 0}}, OriginCase{400, 300, {-40, -30}},
                      OriginCase{401, 301, {-40, -30}}));

TEST_F(PictureViewTest, DrawsThePictureAtItsNaturalSizeWithoutStretching) {
  view->setPicture(solidPicture(100, 50));
  QImage pixels = framePixels();
  // The box's place in the frame plus the picture's origin in the box, (150, 125). The last
  // painted pixel is 99 right and 49 down, so the checks one step further catch a stretched
  // picture.
  QPoint corner = QPoint(40, 30) + QPoint(110, 95);
  EXPECT_EQ(pixels.pixel(corner), kPaint);
  EXPECT_EQ(pixels.pixel(corner + QPoint(99, 49)), kPaint);
  EXPECT_NE(pixels.pixel(corner + QPoint(100, 49)), kPaint);
  EXPECT_NE(pixels.pixel(corner + QPoint(99, 50)), kPaint);
  EXPECT_NE(pixels.pixel(corner - QPoint(1, 1)), kPaint);
}

TEST_F(PictureViewTest, APictureLargerThanTheBoxIsClippedToTheBox) {
  // The origin is ((320 - 501) div 2, (240 - 401) div 2) = (-90, -80): the picture's pixel
  // (90, 80) lands on the box's top left corner, (409, 319) on its bottom right.
  const QRgb kCorner = qRgb(10, 220, 40);
  // Unclipped, this picture would run from -50 to 450 across and -50 to 350 down, covering the
  // whole frame, so each grey pixel checked below proves the clipping.
  RgbImage picture = solidPicture(501, 401);
  paintPixel(picture, 90, 80, kCorner);
  paintPixel(picture, 90 + 319, 80 + 239, kCorner);
  view->setPicture(std::move(picture));
  QImage pixels = framePixels();
  EXPECT_EQ(pixels.pixel(40, 30), kCorner);
  EXPECT_EQ(pixels.pixel(41, 31), kPaint);
  EXPECT_EQ(pixels.pixel(40 + 319, 30 + 239), kCorner);
  EXPECT_EQ(pixels.pixel(40 + 318, 30 + 238), kPaint);
  EXPECT_EQ(pixels.pixel(39, 30), QColor(Qt::gray).rgb());
  EXPECT_EQ(pixels.pixel(40, 29), QColor(Qt::gray).rgb());
  EXPECT_EQ(pixels.pixel(40 + 320, 30 + 240), QColor(Qt::gray).rgb());
}

// Rows of a width in whole words are taken over as they are, others copied into padded rows.
TEST_F(PictureViewTest, KeepsEveryPixelWhetherItsRowsAreTakenOverOrCopied) {
  // At three bytes a pixel, a row of 3 takes 9 bytes and needs padding to 12, while a row of 4
  // takes 12 and needs none, so both paths run.
  for (int width : {3, 4}) {
    SCOPED_TRACE(width);
    RgbImage picture = solidPicture(width, 2, qRgb(0, 0, 0));
    std::vector<QRgb> colours;
    for (int i = 0; i < width * 2; ++i) {
      // With i at most 7 the channels stay within a byte, ending at (210, 115, 49). No two pixels
      // share a colour and none is the black underneath, so a swapped, skipped or shifted pixel
      // shows.
      colours.push_back(qRgb(i * 30, 255 - i * 20, i * 7));
      paintPixel(picture, i % width, i / width, colours.back());
    }
    QImage image = toQImage(std::move(picture));
    ASSERT_EQ(image.size(), QSize(width, 2));
    for (int i = 0; i < width * 2; ++i) {
      EXPECT_EQ(image.pixel(i % width, i / width), colours[static_cast<std::size_t>(i)])
          << "pixel " << i;
    }
  }
}

TEST_F(PictureViewTest, AnEmptyPictureDrawsNothing) {
  view->setPicture(solidPicture(10, 10));
  // The 10x10 picture set first covered the middle of the box, from (155, 115) to (164, 124). The
  // pixel checked at (160, 120) would therefore still be painted if the old picture stayed.
  view->setPicture(RgbImage{});
  EXPECT_TRUE(view->picture().isNull());
  EXPECT_EQ(framePixels().pixel(40 + 160, 30 + 120), QColor(Qt::gray).rgb());
}

TEST_F(PictureViewTest, LoadsAJpegFileFoundWithoutRegardToCase) {
  testing_support::TempFolder folder;
  writeJpeg(folder, "Car.JPG", 32, 16);
  view->loadPicture(folder.path(), "car.jpg");
  EXPECT_EQ(view->picture().size(), QSize(32, 16));
  // Centred by the size read from the file: (320 - 32) / 2 = 144 and (240 - 16) / 2 = 112.
  EXPECT_EQ(view->pictureOrigin(), QPoint(144, 112));
}

// A picture larger than the box is decoded only as far as the box shows it, and the box shows
// just what it shows of the whole picture.
TEST_F(PictureViewTest, ALargePictureLooksAsTheWholeOfItDrawnInTheBox) {
  testing_support::TempFolder folder;
  // Red changes with the column, green with the row and blue from pixel to pixel, so a part cut
  // from the wrong place would not match. Pixel 1002, at column 1 and row 1, gets blue 7014 % 251
  // = 237.
  tools::Picture picture{1001, 777, tools::PixelKind::Rgb, {}};
  for (int i = 0; i < 1001 * 777; ++i) {
    picture.pixels.push_back(static_cast<unsigned char>(i % 1001 / 4));
    picture.pixels.push_back(static_cast<unsigned char>(i / 1001 / 3));
    picture.pixels.push_back(static_cast<unsigned char>(i * 7 % 251));
  }
  tools::writeBytes(folder / "big.jpg", tools::encodeJpeg(picture));

  view->loadPicture(folder.path(), "big.jpg");
  // pictureSize() and the origin still speak of the whole picture, (320 - 1001) / 2 = -340 and
  // (240 - 777) / 2 = -268, while picture() holds just the box-sized part.
  EXPECT_EQ(view->pictureSize(), QSize(1001, 777));
  EXPECT_EQ(view->pictureOrigin(), QPoint(-340, -268));
  EXPECT_EQ(view->picture().size(), QSize(320, 240));
  QImage shown = framePixels();

  // Decoding the same file in full and drawing it through setPicture gives the reference. The two
  // grabs must agree in every pixel, so a partial decode may not differ even slightly from the
  // full one.
  view->setPicture(decodeJpegFile(folder.path(), "big.jpg"));
  EXPECT_EQ(view->picture().size(), QSize(1001, 777));
  EXPECT_EQ(framePixels(), shown);
}

TEST_F(PictureViewTest, AnEmptyFileShowsAnEmptyPictureWithoutAnError) {
  testing_support::TempFolder folder;
  folder.write("empty.jpg");
  // A picture is set beforehand so that the null picture afterwards must come from the load, not
  // from a view that never had one.
  view->setPicture(solidPicture(10, 10));
  EXPECT_NO_THROW(view->loadPicture(folder.path(), "empty.jpg"));
  EXPECT_TRUE(view->picture().isNull());
}

TEST_F(PictureViewTest, APictureThatFailsLeavesThePictureShownBefore) {
  testing_support::TempFolder folder;
  folder.write("broken.jpg", "this is no picture at all");
  view->setPicture(solidPicture(10, 10));
  QImage before = view->picture();
  // ADD_FAILURE records a load that wrongly succeeds; without it the try block would end quietly
  // and the test could pass. The message check in the handler runs only if something was thrown.
  try {
    view->loadPicture(folder.path(), "missing.jpg");
    ADD_FAILURE() << "a missing picture loaded";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.message(), "Datei missing.jpg kann nicht geöffnet werden");
  }
  EXPECT_EQ(view->picture(), before);
  try {
    view->loadPicture(folder.path(), "broken.jpg");
    ADD_FAILURE() << "a broken picture loaded";
  } catch (const ProgramError& error) {
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // error number after it open.
    EXPECT_EQ(error.message().rfind("JPEG-Fehler #", 0), 0u) << error.message();
  }
  EXPECT_EQ(view->picture(), before);
}

TEST_F(PictureViewTest, ALeftClickInsideTheBoxIsAClick) {
  int clicks = 0;
  QObject::connect(view, &PictureView::clicked, [&] { ++clicks; });
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The right button is pressed at the same spot, so a count of 2 would mean the button is being
  // ignored.
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
