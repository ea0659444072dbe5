/*
 * Writes a canvas as a PNG without compressing it, which needs no zlib. encodePng puts a filter
 * byte before each row, wraps the rows in a zlib stream of stored blocks and packs that into a
 * single IDAT chunk between header and end. Two checksums are kept apart: Adler-32 closes the zlib
 * stream and covers the raw rows, while CRC-32 closes each chunk. The file comes out slightly
 * larger than the pixels.
 */
#include "tools/png_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tools {
namespace {

// The table is built on the first call and kept. Starting from all ones and inverting at the end
// is the form PNG asks for; no data at all gives 0.
std::uint32_t crc32(const unsigned char* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

// The sum a starts at 1, so empty data gives 1. The single byte 97 makes both sums 98, or
// 0x00620062.
std::uint32_t adler32(const std::vector<unsigned char>& data) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  // Highest byte first: 320 is written as 00 00 01 40.
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<unsigned char>(value >> shift));
  }
}

void putChunk(std::vector<unsigned char>& out, std::string_view type,
              const std::vector<unsigned char>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers type and data but not the
  // length. The length counts the data alone, so an empty chunk has 0 and still gets a checksum
  // over its type.
  std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(&out[start], out.size() - start));
}

// Each row behind a filter byte 0 (none).
std::vector<unsigned char> filteredRows(const Canvas& canvas) {
  std::vector<unsigned char> rows;
  std::size_t stride = std::size_t(canvas.width()) * 4;
  for (int y = 0; y < canvas.height(); ++y) {
    rows.push_back(0);
    const unsigned char* row = canvas.rgba().data() + y * stride;
    rows.insert(rows.end(), row, row + stride);
  }
  return rows;
}

// A zlib stream of stored deflate blocks.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& data) {
  // Deflate with a 32K window; the two bytes read as one number must divide by 31, and 0x7801 is
  // 31 x 991.
  std::vector<unsigned char> out = {0x78, 0x01};
  std::size_t done = 0;
  // The body runs once even for empty data, as the stream needs a block marked as last.
  do {
    // A stored block has a 16-bit length. For 100,000 bytes this makes a block of 65,535 marked 0
    // and one of 34,465 marked 1.
    std::size_t length = std::min<std::size_t>(data.size() - done, 65535);
    bool last = done + length == data.size();
    out.push_back(last ? 1 : 0);
    // The length goes low byte first, then its complement, which readers check; only the checksum
    // at the end is big-endian.
    out.push_back(static_cast<unsigned char>(length));
    out.push_back(static_cast<unsigned char>(length >> 8));
    out.push_back(static_cast<unsigned char>(~length));
    out.push_back(static_cast<unsigned char>(~length >> 8));
    out.insert(out.end(), data.begin() + done, data.begin() + done + length);
    done += length;
  } while (done < data.size());
  putBigEndian(out, adler32(data));
  return out;
}

}  // namespace

std::vector<unsigned char> encodePng(const Canvas& canvas) {
  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(canvas.width()));
  putBigEndian(header, static_cast<std::uint32_t>(canvas.height()));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  // PNG requires the header chunk first and the end chunk last.
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", storedZlib(filteredRows(canvas)));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace tools
