// The digest that tells two cars of one drop apart: SHA-256, checked against the standard's own
// examples, whatever pieces the bytes come in.
#include "paddock/packs/content_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace paddock::packs {
namespace {

std::string hexOf(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : digest) {
    // The high four bits go first and a zero half is still written, so 0x0a gives "0a" and the
    // text keeps two characters per byte.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

std::string digestInPieces(const std::string& bytes, std::size_t piece) {
  ContentDigest digest;
  // Empty input skips the loop, so finish() must give the right digest without any add(). The last
  // piece is cut to the bytes left.
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    digest.add(std::span<const char>(bytes.data() + at, std::min(piece, bytes.size() - at)));
  }
  return hexOf(digest.finish());
}

TEST(ContentDigestTest, KnownDigests) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  // The 56-byte text spills into a second 64-byte block: the padding's marker byte and 8-byte
  // length bring it to 65.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}}) {
      // The million bytes go only in whole blocks of 64, or in 1000s, which are 15 blocks and 40
      // bytes over.
      if (c.bytes.size() > 100000 && piece < 64) {
        continue;
      }
      EXPECT_EQ(digestInPieces(c.bytes, piece), c.digest) << c.bytes.size() << " in " << piece;
    }
  }
}

}  // namespace
}  // namespace paddock::packs
