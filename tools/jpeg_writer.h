// Encoding pixels to JPEG through the libjpeg API, for the sample game folder, the decoder's
// tests and its benchmark. Its inputs are our own pictures, so a libjpeg failure here is a
// fault of the caller: libjpeg's default handler reports it and ends the process.
#pragma once

#include <string>
#include <vector>

namespace tools {

enum class PixelKind {
  Rgb,   // 3 bytes a pixel
  Grey,  // 1 byte a pixel
  Cmyk,  // 4 bytes a pixel, ink amounts as they are (0 is no ink), no Adobe marker
  // 4 bytes a pixel stored inverted (255 is no ink) under Adobe's APP14 marker, as Adobe's
  // programs write CMYK
  AdobeCmyk,
  // AdobeCmyk's pixels, stored by libjpeg as YCCK (Adobe transform 2)
  AdobeYcck,
};

struct JpegSettings {
  int quality = 90;
  bool progressive = false;
};

struct Picture {
  int width = 0;
  int height = 0;
  PixelKind kind = PixelKind::Rgb;
  std::vector<unsigned char> pixels;  // rows top first, bytesPerPixel(kind) a pixel
};

int bytesPerPixel(PixelKind kind);

std::vector<unsigned char> encodeJpeg(const Picture& picture, const JpegSettings& settings = {});

// A scan bomb: the progressive picture jpeg with its first scan repeated times more, right after
// itself. Decoders accept repeated scans with at most a warning, and each one costs another pass
// over the picture; the decoder's tests and its fuzzer's seed are made of one.
std::vector<unsigned char> repeatFirstScan(const std::vector<unsigned char>& jpeg, int times);

// Writes bytes to path, replacing the file; throws std::runtime_error when that fails.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace tools
