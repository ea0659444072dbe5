// Feeds arbitrary bytes to the car picture decoder: it must decode them or raise the JPEG
// error, never crash, leak or take memory beyond its limit. Decoding only the part a picture
// box shows must give just what the same part of a full decode gives, or the same error.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/errors/program_error.h"
#include "platform/pictures/jpeg_decoder.h"

namespace {

// The error a decode raised, empty when it raised none.
template <typename Decode>
std::string errorOf(Decode decode) {
  try {
    decode();
  } catch (const platform::ProgramError& error) {
    return std::to_string(error.number()) + " " + error.message();
  }
  return {};
}

// Boxes of the window's size and smaller ones, so that the small pictures a fuzzer makes are
// cropped too, across block edges.
struct Box {
  int width;
  int height;
};
constexpr Box kBoxes[] = {{320, 240}, {9, 17}, {1, 1}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::RgbImage image;
  std::string fullError = errorOf([&] { image = platform::decodeJpeg(data, size); });
  if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 3) {
    __builtin_trap();
  }
  for (Box box : kBoxes) {
    platform::RgbPicturePart part;
    std::string partError =
        errorOf([&] { part = platform::decodeShownJpeg(data, size, box.width, box.height); });
    if (partError != fullError) {
      __builtin_trap();
    }
    if (!fullError.empty()) {
      return 0;
    }
    const platform::PixelRect expected =
        platform::shownPart(box.width, box.height, image.width, image.height);
    const platform::PixelRect& shown = part.shown;
    if (part.pictureWidth != image.width || part.pictureHeight != image.height ||
        shown.left != expected.left || shown.top != expected.top || shown.width != expected.width ||
        shown.height != expected.height || part.pixels.width != shown.width ||
        part.pixels.height != shown.height) {
      __builtin_trap();
    }
    const std::size_t rowBytes = std::size_t(shown.width) * 3;
    for (int y = 0; y < shown.height; ++y) {
      const unsigned char* full =
          image.pixels.data() +
          (std::size_t(shown.top + y) * std::size_t(image.width) + std::size_t(shown.left)) * 3;
      if (std::memcmp(part.pixels.pixels.data() + std::size_t(y) * rowBytes, full, rowBytes) != 0) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
