// Decoding only the part of a picture that the picture box shows: the part must be exactly the
// same pixels as that region of a full decode, and a damaged picture must be refused, or shown,
// just as a full decode refuses or shows it, wherever the damage lies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/errors/program_error.h"
#include "platform/pictures/jpeg_decoder.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"

namespace platform {
namespace {

using tools::PixelKind;

constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 240;

// Gradients with waves and a little noise in every channel, so that every block has detail and
// colour that subsampling and its smoothing act on.
tools::Picture detailedPicture(int width, int height, PixelKind kind) {
  tools::Picture picture{width, height, kind, {}};
  int size = tools::bytesPerPixel(kind);
  picture.pixels.resize(std::size_t(width) * std::size_t(height) * std::size_t(size));
  unsigned seed = 99;
  unsigned char* p = picture.pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += size) {
      for (int c = 0; c < size; ++c) {
        seed = seed * 1103515245 + 12345;
        int wave = ((x * (c + 1) + y * (3 - c)) / 7) % 64;
        p[c] = static_cast<unsigned char>((x + 2 * y + 60 * c) % 160 + wave + (seed >> 28));
      }
    }
  }
  return picture;
}

// What a decode gives: the shown pixels and the whole picture's size, or the error it raised.
struct Outcome {
  std::string error;
  int pictureWidth = 0;
  int pictureHeight = 0;
  PixelRect shown;
  std::vector<unsigned char> pixels;
};

std::string describe(const ProgramError& error) {
  return std::to_string(error.number()) + " " + error.message();
}

// The region the box shows, cut out of a full decode.
Outcome regionOfFullDecode(const std::vector<unsigned char>& bytes, int boxWidth, int boxHeight) {
  Outcome outcome;
  try {
    RgbImage full = decodeJpeg(bytes.data(), bytes.size());
    outcome.pictureWidth = full.width;
    outcome.pictureHeight = full.height;
    outcome.shown = shownPart(boxWidth, boxHeight, full.width, full.height);
    const PixelRect& r = outcome.shown;
    for (int y = r.top; y < r.top + r.height; ++y) {
      const unsigned char* row = full.pixels.data() + (std::size_t(y) * full.width + r.left) * 3;
      outcome.pixels.insert(outcome.pixels.end(), row, row + std::size_t(r.width) * 3);
    }
  } catch (const ProgramError& error) {
    outcome.error = describe(error);
  }
  return outcome;
}

Outcome shownDecode(const std::vector<unsigned char>& bytes, int boxWidth, int boxHeight) {
  Outcome outcome;
  try {
    RgbPicturePart part = decodeShownJpeg(bytes.data(), bytes.size(), boxWidth, boxHeight);
    outcome.pictureWidth = part.pictureWidth;
    outcome.pictureHeight = part.pictureHeight;
    outcome.shown = part.shown;
    EXPECT_EQ(part.pixels.width, part.shown.width);
    EXPECT_EQ(part.pixels.height, part.shown.height);
    outcome.pixels = std::move(part.pixels.pixels);
  } catch (const ProgramError& error) {
    outcome.error = describe(error);
  }
  return outcome;
}

// Equal outcomes; on a difference, where the first differing pixel lies.
void expectSameOutcome(const std::vector<unsigned char>& bytes, int boxWidth, int boxHeight,
                       const std::string& label) {
  Outcome full = regionOfFullDecode(bytes, boxWidth, boxHeight);
  Outcome part = shownDecode(bytes, boxWidth, boxHeight);
  ASSERT_EQ(part.error, full.error) << label;
  ASSERT_EQ(part.pictureWidth, full.pictureWidth) << label;
  ASSERT_EQ(part.pictureHeight, full.pictureHeight) << label;
  ASSERT_EQ(part.shown.left, full.shown.left) << label;
  ASSERT_EQ(part.shown.top, full.shown.top) << label;
  ASSERT_EQ(part.pixels.size(), full.pixels.size()) << label;
  auto mismatch = std::mismatch(part.pixels.begin(), part.pixels.end(), full.pixels.begin());
  if (mismatch.first != part.pixels.end()) {
    auto at = static_cast<std::size_t>(mismatch.first - part.pixels.begin()) / 3;
    auto width = static_cast<std::size_t>(std::max(full.shown.width, 1));
    ADD_FAILURE() << label << ": first differing pixel at (" << at % width << ", " << at / width
                  << ") of the shown part";
  }
}

struct PartCase {
  const char* label;
  int width;
  int height;
  PixelKind kind;
  bool progressive;
};

void PrintTo(const PartCase& c, std::ostream* out) {
  *out << c.label;
}

class ShownPartTest : public testing::TestWithParam<PartCase> {
 protected:
  std::vector<unsigned char> encoded() const {
    const PartCase& c = GetParam();
    return tools::encodeJpeg(detailedPicture(c.width, c.height, c.kind), {90, c.progressive});
  }
};

// Sizes around the box's (odd and even spare room, one pixel more, wider only, taller only),
// sizes whose crop falls inside a block, and one of a camera's proportions.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ShownPartTest,
    testing::Values(PartCase{"321x241", 321, 241, PixelKind::Rgb, false},
                    PartCase{"400x300", 400, 300, PixelKind::Rgb, false},
                    PartCase{"401x301_progressive", 401, 301, PixelKind::Rgb, true},
                    PartCase{"1000x37_wider_only", 1000, 37, PixelKind::Rgb, false},
                    PartCase{"50x700_taller_only", 50, 700, PixelKind::Rgb, true},
                    PartCase{"777x555", 777, 555, PixelKind::Rgb, false},
                    PartCase{"777x555_progressive", 777, 555, PixelKind::Rgb, true},
                    PartCase{"1600x1200", 1600, 1200, PixelKind::Rgb, false},
                    PartCase{"1600x1200_progressive", 1600, 1200, PixelKind::Rgb, true},
                    PartCase{"523x389_grey", 523, 389, PixelKind::Grey, false},
                    PartCase{"523x389_grey_progressive", 523, 389, PixelKind::Grey, true},
                    PartCase{"611x333_adobe_cmyk", 611, 333, PixelKind::AdobeCmyk, false},
                    PartCase{"611x333_ycck_progressive", 611, 333, PixelKind::AdobeYcck, true},
                    PartCase{"320x240_whole", 320, 240, PixelKind::Rgb, false},
                    PartCase{"100x50_whole", 100, 50, PixelKind::Rgb, true}));

TEST_P(ShownPartTest, IsTheSameRegionOfAFullDecode) {
  std::vector<unsigned char> bytes = encoded();
  expectSameOutcome(bytes, kBoxWidth, kBoxHeight, "picture box");
  // Boxes of other sizes move the crop across block edges.
  for (auto [width, height] : {std::pair{17, 9}, std::pair{1, 1}, std::pair{64, 500}}) {
    expectSameOutcome(bytes, width, height,
                      "box " + std::to_string(width) + "x" + std::to_string(height));
  }
}

// A picture that ends early: the rows past its data are grey in both, and the part agrees
// wherever the data stops, above, within or below the shown rows.
TEST_P(ShownPartTest, ATruncatedPictureGivesTheSameRegion) {
  std::vector<unsigned char> whole = encoded();
  for (int eighths = 1; eighths < 8; ++eighths) {
    std::vector<unsigned char> cut(whole.begin(), whole.begin() + whole.size() * eighths / 8);
    expectSameOutcome(cut, kBoxWidth, kBoxHeight, std::to_string(eighths) + "/8 of the file");
  }
}

// Damage anywhere, most of it outside the shown part, is refused with the same error or shown
// with the same pixels.
TEST_P(ShownPartTest, DamageAnywhereGivesTheSameOutcome) {
  std::vector<unsigned char> good = encoded();
  unsigned seed = 31;
  for (int round = 0; round < 30; ++round) {
    std::vector<unsigned char> bytes = good;
    for (int flips = 0; flips < 3; ++flips) {
      seed = seed * 1103515245 + 12345;
      bytes[(seed >> 8) % bytes.size()] ^= static_cast<unsigned char>(1 + (seed >> 24) % 255);
    }
    expectSameOutcome(bytes, kBoxWidth, kBoxHeight, "damage round " + std::to_string(round));
  }
}

// Damage that a full decode refuses only as it reads the last of the data: the shown part
// alone would never reach it, and yet the picture is refused all the same.
TEST(ShownPartDamageTest, DamageBelowTheShownRowsIsRefusedAsByAFullDecode) {
  std::vector<unsigned char> good =
      tools::encodeJpeg(detailedPicture(640, 2000, PixelKind::Rgb), {90, true});
  int refused = 0;
  for (std::size_t at = good.size() * 3 / 4; at < good.size() - 2; at += good.size() / 41) {
    for (unsigned char value : {0x00, 0xFF, 0xC4}) {
      std::vector<unsigned char> bytes = good;
      bytes[at] = value;
      bytes[at + 1] = 0xDA;
      Outcome full = regionOfFullDecode(bytes, kBoxWidth, kBoxHeight);
      refused += full.error.empty() ? 0 : 1;
      expectSameOutcome(bytes, kBoxWidth, kBoxHeight, "marker at " + std::to_string(at));
    }
  }
  EXPECT_GT(refused, 0) << "no damage was refused: the test shows nothing";
}

TEST(ShownPartFileTest, AFileIsDecodedAsItsBytesAre) {
  testing_support::TempFolder folder;
  std::vector<unsigned char> bytes =
      tools::encodeJpeg(detailedPicture(900, 700, PixelKind::Rgb), {85, false});
  tools::writeBytes(folder / "Car.JPG", bytes);
  RgbPicturePart fromFile = decodeShownJpegFile(folder.path(), "car.jpg", kBoxWidth, kBoxHeight);
  Outcome fromBytes = regionOfFullDecode(bytes, kBoxWidth, kBoxHeight);
  EXPECT_EQ(fromFile.pixels.pixels, fromBytes.pixels);
  EXPECT_EQ(fromFile.shown.left, 290);
  EXPECT_EQ(fromFile.shown.top, 230);
  folder.write("empty.jpg", "");
  RgbPicturePart empty = decodeShownJpegFile(folder.path(), "empty.jpg", kBoxWidth, kBoxHeight);
  EXPECT_TRUE(empty.pixels.empty());
  try {
    decodeShownJpegFile(folder.path(), "missing.jpg", kBoxWidth, kBoxHeight);
    ADD_FAILURE() << "a missing picture was decoded";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.message(), "Datei missing.jpg kann nicht geöffnet werden");
  }
}

}  // namespace
}  // namespace platform
