// Feeds arbitrary bytes to the car picture decoder: it must decode them or raise the JPEG
// error, never crash, leak or take memory beyond its limit.
#include <cstddef>
#include <cstdint>

#include "platform/file_error.h"
#include "platform/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    platform::RgbImage image = platform::decodeJpeg(data, size);
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 3) {
      __builtin_trap();
    }
  } catch (const platform::FileError&) {
    // A picture that cannot be decoded is an expected outcome.
  }
  return 0;
}
