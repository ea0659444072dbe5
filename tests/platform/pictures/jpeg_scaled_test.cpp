// Decoding a picture for a box smaller than it: the size a picture takes when fitted into a box,
// and the scaled decode, which never decodes more than covers that size, nor less.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/pictures/jpeg_decoder.h"
#include "tools/jpeg_writer.h"

namespace platform {
namespace {

std::vector<unsigned char> pictureOf(int width, int height, tools::PixelKind kind) {
  tools::Picture picture{width, height, kind, {}};
  picture.pixels.assign(
      std::size_t(width) * std::size_t(height) * std::size_t(tools::bytesPerPixel(kind)), 120);
  return tools::encodeJpeg(picture);
}

TEST(FittedSizeTest, APictureKeepsItsProportionAndNeverGrows) {
  struct Case {
    int pictureWidth, pictureHeight, boxWidth, boxHeight;
    int width, height;
  };
  const Case cases[] = {
      {320, 240, 80, 60, 80, 60},      // the same proportion
      {320, 240, 320, 240, 320, 240},  // fits as it is
      {40, 30, 160, 120, 40, 30},      // smaller: kept
      {100, 400, 80, 60, 15, 60},      // tall: the height meets the box first
      {400, 100, 80, 60, 80, 20},      // wide: the width meets the box first
      {1000, 1, 80, 60, 80, 1},        // never thinner than a pixel
      {0, 0, 80, 60, 0, 0},
  };
  for (const Case& c : cases) {
    JpegSize fitted = fittedSize(c.pictureWidth, c.pictureHeight, c.boxWidth, c.boxHeight);
    EXPECT_EQ(fitted.width, c.width) << c.pictureWidth << "x" << c.pictureHeight;
    EXPECT_EQ(fitted.height, c.height) << c.pictureWidth << "x" << c.pictureHeight;
  }
}

TEST(ScaledJpegTest, DecodesAtTheSmallestScaleThatCoversTheFittedSize) {
  struct Case {
    int pictureWidth, pictureHeight, boxWidth, boxHeight;
    int width, height;  // what libjpeg's scale M/8 gives
  };
  const Case cases[] = {
      {320, 240, 80, 60, 80, 60},        // 2/8
      {320, 240, 120, 90, 120, 90},      // 3/8
      {320, 240, 100, 75, 120, 90},      // 3/8: 2/8 would be too small
      {320, 240, 320, 240, 320, 240},    // 8/8
      {320, 240, 640, 480, 320, 240},    // never larger than the picture
      {100, 400, 80, 60, 25, 100},       // 2/8 covers 15 x 60
      {2000, 1500, 160, 120, 250, 188},  // 1/8 at most
  };
  for (const Case& c : cases) {
    for (tools::PixelKind kind :
         {tools::PixelKind::Rgb, tools::PixelKind::Grey, tools::PixelKind::AdobeCmyk}) {
      std::vector<unsigned char> jpeg = pictureOf(c.pictureWidth, c.pictureHeight, kind);
      RgbImage image = decodeScaledJpeg(jpeg.data(), jpeg.size(), c.boxWidth, c.boxHeight);
      EXPECT_EQ(image.width, c.width) << c.pictureWidth << "x" << c.pictureHeight;
      EXPECT_EQ(image.height, c.height) << c.pictureWidth << "x" << c.pictureHeight;
      EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * std::size_t(image.height) * 3);
    }
  }
}

TEST(ScaledJpegTest, RefusesWhatAFullDecodeRefuses) {
  const unsigned char notJpeg[] = {'n', 'o', ' ', 'J', 'P', 'E', 'G'};
  EXPECT_THROW(decodeScaledJpeg(notJpeg, sizeof notJpeg, 80, 60), ProgramError);
  EXPECT_TRUE(decodeScaledJpeg(notJpeg, 0, 80, 60).empty());
}

}  // namespace
}  // namespace platform
