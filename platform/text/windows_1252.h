// Windows-1252, the Western European code page in which names and car sets made on Windows come,
// read as Unicode text.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The character a byte stands for in Windows-1252. The five bytes the code page leaves unused
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, as
// browsers read them, so that every byte has a character and none is lost.
char32_t windows1252Character(unsigned char byte);

// The bytes read as Windows-1252 text, as UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);

// The bytes as UTF-8 text for display: every valid UTF-8 sequence stays as it is and every other
// byte is read as Windows-1252. A message that joins a name written on Windows to a text of its
// own thus shows both as they were meant.
std::string utf8WithWindows1252Bytes(std::string_view bytes);

}  // namespace platform
