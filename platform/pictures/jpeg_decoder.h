// Decoding car pictures (JPEG files) to 24-bit RGB through the libjpeg API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pictures/picture_placement.h"

namespace platform {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // rows of width * 3 bytes (R, G, B), top row first

  bool empty() const { return width == 0 || height == 0; }
};

// Decoding a picture may take at most this much memory for its decoded pixels and libjpeg's own
// work, and a picture file read for decoding may be at most this large; a picture beyond either
// is refused with a JPEG error instead of exhausting the machine.
inline constexpr std::size_t kJpegMemoryLimit = std::size_t{256} << 20;

// Decoding is bounded in time as well. A progressive picture may repeat its scans without end,
// and each scan is another pass over the whole picture: a picture of more scans than
// kJpegScanLimit, or whose scans times its pixels exceed kJpegWorkLimit, is refused with a JPEG
// error as it reaches that scan. Pictures as cameras and editors write them take about ten
// scans; a 12-megapixel one may have a hundred, the largest picture the memory limit lets
// through about seventeen.
inline constexpr int kJpegScanLimit = 100;
inline constexpr std::uint64_t kJpegWorkLimit = 1'500'000'000;

// Decodes the picture file name in folder (found without regard to case). A file that cannot
// be opened raises "Datei <name> kann nicht geöffnet werden"; a file that is not a decodable
// JPEG, or beyond the limits above, raises "JPEG-Fehler #<code>" with libjpeg's message code. An
// empty (0-byte) file gives an empty picture. Colour, greyscale, CMYK (plain or Adobe's inverted
// form) and progressive pictures are all turned into RGB. A picture whose data ends early is shown
// as far as its data goes, the rest filled with grey as libjpeg does.
RgbImage decodeJpegFile(std::string_view folder, std::string_view name);

// Decodes JPEG bytes held in memory; the errors are those of decodeJpegFile.
RgbImage decodeJpeg(const unsigned char* data, std::size_t size);

// Decodes the picture at the smallest of libjpeg's scales (1/8 to 8/8) at which it still
// covers a box of boxWidth x boxHeight, or at 1/8 where even that is larger: a small view of
// it costs a fraction of a full decode, and the view scales what comes out to its box. The
// errors are those of decodeJpegFile.
RgbImage decodeJpegToCover(const unsigned char* data, std::size_t size, int boxWidth,
                           int boxHeight);

// The part of a picture that a picture box shows (see picture_placement.h), and the size of the
// whole picture it was taken from.
struct RgbPicturePart {
  int pictureWidth = 0;
  int pictureHeight = 0;
  PixelRect shown;  // where pixels stand in the picture
  RgbImage pixels;
};

// Decodes only what a box of boxWidth x boxHeight shows of the picture: a 12-megapixel picture
// costs the entropy decoding of its data and the pixels of the box, not twelve million pixels.
// The errors are those of decodeJpegFile, for damage anywhere in the picture, and the pixels are
// those of the same part of a full decode.
RgbPicturePart decodeShownJpegFile(std::string_view folder, std::string_view name, int boxWidth,
                                   int boxHeight);
RgbPicturePart decodeShownJpeg(const unsigned char* data, std::size_t size, int boxWidth,
                               int boxHeight);

// The size a picture of pictureWidth x pictureHeight takes when it is made to fit a box of
// boxWidth x boxHeight, its sides in their proportion: a picture that fits keeps its size, a
// larger one is scaled down until it fits.
struct JpegSize {
  int width = 0;
  int height = 0;
};
JpegSize fittedSize(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

// Decodes the picture at the smallest of libjpeg's scales (1/8, 2/8 ... 8/8) at which it still
// covers its fitted size in a box of boxWidth x boxHeight: a picture for a small tile costs a
// fraction of a full decode, and scaled down the rest of the way it stays sharp. Never larger
// than the picture. The errors are those of decodeJpegFile.
RgbImage decodeScaledJpeg(const unsigned char* data, std::size_t size, int boxWidth, int boxHeight);
RgbImage decodeScaledJpegFile(std::string_view folder, std::string_view name, int boxWidth,
                              int boxHeight);

}  // namespace platform
