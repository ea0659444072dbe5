#include "platform/pictures/jpeg_decoder.h"

#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/errors/program_error.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"

namespace platform {
namespace {

using testing_support::TempFolder;
using tools::PixelKind;

struct Rgb {
  int r, g, b;
};

// One flat quadrant of a test picture: the colour it must show, and how each kind stores it.
struct Quadrant {
  Rgb shown;
  unsigned char grey;
  unsigned char ink[4];  // C, M, Y, K
};

// Top left, top right, bottom left, bottom right.
const Quadrant kQuadrants[4] = {
    {{255, 0, 0}, 40, {0, 255, 255, 0}},
    {{0, 255, 0}, 90, {255, 0, 255, 0}},
    {{0, 0, 255}, 160, {255, 255, 0, 0}},
    {{128, 128, 128}, 220, {0, 0, 0, 127}},
};

void storeQuadrant(const Quadrant& quadrant, PixelKind kind, unsigned char* pixel) {
  switch (kind) {
    case PixelKind::Rgb:
      pixel[0] = static_cast<unsigned char>(quadrant.shown.r);
      pixel[1] = static_cast<unsigned char>(quadrant.shown.g);
      pixel[2] = static_cast<unsigned char>(quadrant.shown.b);
      return;
    case PixelKind::Grey:
      pixel[0] = quadrant.grey;
      return;
    case PixelKind::Cmyk:
      std::copy(quadrant.ink, quadrant.ink + 4, pixel);
      return;
    case PixelKind::AdobeCmyk:
    case PixelKind::AdobeYcck:
      for (int i = 0; i < 4; ++i) {
        pixel[i] = static_cast<unsigned char>(255 - quadrant.ink[i]);
      }
      return;
  }
}

Rgb shownColour(const Quadrant& quadrant, PixelKind kind) {
  return kind == PixelKind::Grey ? Rgb{quadrant.grey, quadrant.grey, quadrant.grey}
                                 : quadrant.shown;
}

// Sizes that are no multiple of the 16-pixel blocks, so that partial blocks are decoded too.
constexpr int kWidth = 67;
constexpr int kHeight = 45;

tools::Picture quadrantPicture(PixelKind kind) {
  tools::Picture picture{kWidth, kHeight, kind, {}};
  int size = tools::bytesPerPixel(kind);
  picture.pixels.resize(std::size_t(kWidth) * kHeight * size);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int index = (y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1);
      storeQuadrant(kQuadrants[index], kind, &picture.pixels[(std::size_t(y) * kWidth + x) * size]);
    }
  }
  return picture;
}

Rgb pixelAt(const RgbImage& image, int x, int y) {
  const unsigned char* p = &image.pixels[(std::size_t(y) * image.width + x) * 3];
  return {p[0], p[1], p[2]};
}

void expectNear(Rgb actual, Rgb expected, int tolerance, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

std::string asText(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class JpegDecoderTest : public testing::Test {
 protected:
  // Decodes bytes written to a file, and expects the JPEG error with code (any code if -1).
  void expectJpegError(const std::string& bytes, int code, const std::string& label) {
    folder_.write("bad.jpg", bytes);
    expectJpegErrorFrom("bad.jpg", code, label);
  }

  void expectJpegErrorFrom(const std::string& name, int code, const std::string& label) {
    try {
      decodeJpegFile(folder_.path(), name);
      ADD_FAILURE() << label << ": decoded without an error";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.number(), kJpegFailed) << label << ": " << error.message();
      if (code >= 0) {
        EXPECT_EQ(error.message(), "JPEG-Fehler #" + std::to_string(code)) << label;
      }
    }
  }

  TempFolder folder_;
};

struct KindCase {
  const char* label;
  PixelKind kind;
  bool progressive;
};

TEST_F(JpegDecoderTest, EveryKindOfPictureShowsItsColours) {
  const KindCase cases[] = {
      {"baseline colour", PixelKind::Rgb, false},
      {"progressive colour", PixelKind::Rgb, true},
      {"greyscale", PixelKind::Grey, false},
      {"progressive greyscale", PixelKind::Grey, true},
      {"plain CMYK", PixelKind::Cmyk, false},
      {"Adobe inverted CMYK", PixelKind::AdobeCmyk, false},
      {"Adobe YCCK", PixelKind::AdobeYcck, false},
      {"progressive Adobe CMYK", PixelKind::AdobeCmyk, true},
  };
  for (const KindCase& c : cases) {
    tools::JpegSettings settings;
    settings.quality = 95;
    settings.progressive = c.progressive;
    folder_.write("car.jpg", asText(tools::encodeJpeg(quadrantPicture(c.kind), settings)));

    RgbImage image = decodeJpegFile(folder_.path(), "car.jpg");

    ASSERT_EQ(image.width, kWidth) << c.label;
    ASSERT_EQ(image.height, kHeight) << c.label;
    ASSERT_EQ(image.pixels.size(), std::size_t(kWidth) * kHeight * 3) << c.label;
    const int xs[2] = {kWidth / 4, kWidth * 3 / 4};
    const int ys[2] = {kHeight / 4, kHeight * 3 / 4};
    for (int index = 0; index < 4; ++index) {
      Rgb shown = pixelAt(image, xs[index % 2], ys[index / 2]);
      expectNear(shown, shownColour(kQuadrants[index], c.kind), 10,
                 std::string(c.label) + ", quadrant " + std::to_string(index));
    }
  }
}

TEST_F(JpegDecoderTest, NameIsFoundWithoutRegardToCase) {
  folder_.write("Viper.JPG", asText(tools::encodeJpeg(quadrantPicture(PixelKind::Rgb))));

  RgbImage image = decodeJpegFile(folder_.path(), "viper.jpg");

  EXPECT_EQ(image.width, kWidth);
  expectNear(pixelAt(image, 5, 5), kQuadrants[0].shown, 10, "top left");
}

TEST_F(JpegDecoderTest, EmptyFileGivesAnEmptyPicture) {
  folder_.write("empty.jpg", "");

  RgbImage image = decodeJpegFile(folder_.path(), "empty.jpg");

  EXPECT_TRUE(image.empty());
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_TRUE(decodeJpeg(nullptr, 0).empty());
}

TEST_F(JpegDecoderTest, FileThatCannotBeOpenedNamesItself) {
  folder_.makeFolder("folder.jpg");
  std::vector<std::string> names = {"nosuch.jpg", "folder.jpg"};
#ifndef _WIN32
  // A FIFO no one writes to: opening it the ordinary way would never return.
  folder_.makeFifo("pipe.jpg");
  names.push_back("pipe.jpg");
  testing_support::failAfterSeconds(20);
#endif
  for (const std::string& name : names) {
    try {
      decodeJpegFile(folder_.path(), name);
      ADD_FAILURE() << name << " decoded";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.number(), kStreamOpenFailed) << name;
      EXPECT_EQ(error.message(), "Datei " + name + " kann nicht geöffnet werden");
    }
  }
#ifndef _WIN32
  testing_support::failAfterSeconds(0);
#endif
}

// SOI, a quantisation table, a frame header and a scan header: all libjpeg reads before it
// knows the picture's size.
std::string craftedHeader(unsigned char frameMarker, int width, int height, int components) {
  std::string bytes = "\xFF\xD8";
  bytes += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
  int frameLength = 8 + 3 * components;
  bytes += {'\xFF', static_cast<char>(frameMarker), '\0', static_cast<char>(frameLength), '\x08'};
  bytes += {static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
            static_cast<char>(width >> 8), static_cast<char>(width & 0xFF),
            static_cast<char>(components)};
  for (int id = 1; id <= components; ++id) {
    bytes += {static_cast<char>(id), '\x11', '\0'};
  }
  bool progressive = frameMarker == 0xC2;
  bytes +=
      {'\xFF', '\xDA', '\0', static_cast<char>(6 + 2 * components), static_cast<char>(components)};
  for (int id = 1; id <= components; ++id) {
    bytes += {static_cast<char>(id), '\0'};
  }
  bytes += {'\0', static_cast<char>(progressive ? 0 : 63), '\0'};
  return bytes + std::string(64, '\0') + "\xFF\xD9";
}

struct BrokenCase {
  const char* label;
  std::string bytes;
  int code;  // libjpeg's message code, -1 where any code will do
};

TEST_F(JpegDecoderTest, BrokenFilesGiveTheJpegErrorOfLibjpegsCode) {
  std::string good = asText(tools::encodeJpeg(quadrantPicture(PixelKind::Rgb)));
  std::string badPrecision = good;
  std::size_t frame = badPrecision.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  badPrecision[frame + 4] = 7;
  std::string badHuffman = good;
  std::size_t table = badHuffman.find("\xFF\xC4");
  ASSERT_NE(table, std::string::npos);
  std::fill_n(&badHuffman[table + 5], 16, '\xFF');  // more codes than 16 bits can hold

  const BrokenCase cases[] = {
      {"not a JPEG", "GIF89a this is not a car picture", JERR_NO_SOI},
      {"start marker alone", "\xFF\xD8", JERR_NO_IMAGE},
      {"start and end marker", "\xFF\xD8\xFF\xD9", JERR_NO_IMAGE},
      {"one byte", "\xFF", -1},
      {"bad sample precision", badPrecision, JERR_BAD_PRECISION},
      {"bad Huffman table", badHuffman, JERR_BAD_HUFF_TABLE},
      {"header cut inside the frame", good.substr(0, frame + 6), -1},
      {"zero width", craftedHeader(0xC0, 0, 100, 3), JERR_EMPTY_IMAGE},
  };
  for (const BrokenCase& c : cases) {
    expectJpegError(c.bytes, c.code, c.label);
  }
}

TEST_F(JpegDecoderTest, HugePicturesAreRefusedBeforeTheyTakeTheMemory) {
  // 65000 x 65000 pixels would take 12 GB of RGB.
  expectJpegError(craftedHeader(0xC0, 65000, 65000, 3), JERR_IMAGE_TOO_BIG, "huge baseline");
  expectJpegError(craftedHeader(0xC2, 65000, 65000, 3), JERR_IMAGE_TOO_BIG, "huge progressive");
  // The RGB of 9000 x 9000 pixels fits the limit, but the coefficients a progressive picture
  // keeps do not fit beside it.
  expectJpegError(craftedHeader(0xC2, 9000, 9000, 3), JERR_NO_BACKING_STORE,
                  "progressive coefficients");
}

TEST_F(JpegDecoderTest, FileLargerThanTheMemoryLimitIsNotRead) {
  folder_.write("huge.jpg", "\xFF\xD8");
  // A sparse file: it takes no disk space, and is never read.
  std::filesystem::resize_file(folder_ / "huge.jpg", kJpegMemoryLimit + 1);

  expectJpegErrorFrom("huge.jpg", JERR_IMAGE_TOO_BIG, "file over the limit");
}

// A picture with detail everywhere, so that its scan data far outweighs its headers.
tools::Picture noisyBluePicture() {
  tools::Picture picture{128, 128, PixelKind::Rgb, {}};
  picture.pixels.resize(128 * 128 * 3);
  unsigned seed = 12345;
  for (std::size_t i = 0; i < picture.pixels.size(); i += 3) {
    seed = seed * 1103515245 + 12345;
    int noise = static_cast<int>((seed >> 16) % 41) - 20;
    picture.pixels[i] = static_cast<unsigned char>(20 + noise);
    picture.pixels[i + 1] = static_cast<unsigned char>(40 + noise);
    picture.pixels[i + 2] = static_cast<unsigned char>(220 + noise);
  }
  return picture;
}

TEST_F(JpegDecoderTest, TruncatedPictureShowsItsBeginningOnGrey) {
  std::vector<unsigned char> whole = tools::encodeJpeg(noisyBluePicture());
  folder_.write("cut.jpg", asText(whole).substr(0, whole.size() / 2));

  RgbImage image = decodeJpegFile(folder_.path(), "cut.jpg");

  ASSERT_EQ(image.width, 128);
  ASSERT_EQ(image.height, 128);
  expectNear(pixelAt(image, 4, 4), {20, 40, 220}, 30, "first rows");
  expectNear(pixelAt(image, 120, 124), {128, 128, 128}, 4, "last rows");
}

TEST_F(JpegDecoderTest, TruncatedProgressivePictureKeepsItsSize) {
  tools::JpegSettings progressive;
  progressive.progressive = true;
  std::vector<unsigned char> whole = tools::encodeJpeg(noisyBluePicture(), progressive);
  for (std::size_t length : {whole.size() / 4, whole.size() / 2, whole.size() - 3}) {
    folder_.write("cut.jpg", asText(whole).substr(0, length));

    RgbImage image = decodeJpegFile(folder_.path(), "cut.jpg");

    EXPECT_EQ(image.width, 128) << length;
    EXPECT_EQ(image.pixels.size(), 128u * 128 * 3) << length;
  }
}

// A scan bomb: every repeat of a scan is another pass over the picture. Up to the limit the
// picture decodes; beyond it decoding stops with the JPEG error instead of taking minutes.
TEST_F(JpegDecoderTest, PicturesOfTooManyScansAreRefused) {
  tools::JpegSettings progressive;
  progressive.progressive = true;
  std::vector<unsigned char> picture = tools::encodeJpeg(noisyBluePicture(), progressive);
  folder_.write("many.jpg", asText(tools::repeatFirstScan(picture, 80)));
  RgbImage image = decodeJpegFile(folder_.path(), "many.jpg");
  EXPECT_EQ(image.width, 128);
  expectNear(pixelAt(image, 64, 64), {20, 40, 220}, 30, "within the limit");

  expectJpegError(asText(tools::repeatFirstScan(picture, 10000)), JERR_IMAGE_TOO_BIG,
                  "10,000 scans");
}

// Fewer scans than the limit, but each a pass over 16 megapixels: too much work as a whole.
TEST_F(JpegDecoderTest, LargePicturesOfManyScansAreRefused) {
  tools::Picture grey{4096, 4096, PixelKind::Grey, std::vector<unsigned char>(4096 * 4096, 90)};
  tools::JpegSettings progressive;
  progressive.progressive = true;
  std::vector<unsigned char> picture = tools::encodeJpeg(grey, progressive);
  expectJpegError(asText(tools::repeatFirstScan(picture, 90)), JERR_IMAGE_TOO_BIG,
                  "96 scans of 16 megapixels");
}

// Damage anywhere in a picture either decodes or gives the JPEG error; it never crashes, and
// under the sanitizers it leaks nothing.
TEST_F(JpegDecoderTest, DamagedBytesNeverCrash) {
  tools::JpegSettings progressive;
  progressive.progressive = true;
  for (const std::vector<unsigned char>& good :
       {tools::encodeJpeg(quadrantPicture(PixelKind::Rgb)),
        tools::encodeJpeg(quadrantPicture(PixelKind::AdobeCmyk), progressive)}) {
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round) {
      std::vector<unsigned char> bytes = good;
      for (int flips = 0; flips < 4; ++flips) {
        seed = seed * 1103515245 + 12345;
        bytes[(seed >> 8) % bytes.size()] ^= static_cast<unsigned char>(1 + (seed >> 24) % 255);
      }
      try {
        RgbImage image = decodeJpeg(bytes.data(), bytes.size());
        EXPECT_EQ(image.pixels.size(), std::size_t(image.width) * image.height * 3);
      } catch (const ProgramError& error) {
        EXPECT_EQ(error.number(), kJpegFailed);
      }
    }
  }
}

}  // namespace
}  // namespace platform
