// Names that come as Unicode text from outside the file system (archives store them so), in
// the bytes the programs keep names in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name, given as UTF-8, as this system's names are spelled: unchanged on POSIX, where names
// are UTF-8; in the ANSI code page on Windows, where a character the code page lacks becomes
// "?", which no file name may hold.
std::string nameFromUtf8(std::string_view utf8);

// A name in the bytes the programs keep names in, as UTF-8 text for the player: on POSIX valid
// UTF-8 stays and any other byte is read as Windows-1252; on Windows the ANSI code page is read.
std::string utf8FromName(std::string_view name);

// While it lives, this thread reads and writes multibyte text as UTF-8 (POSIX), whatever
// locale the process runs in, so that libraries that convert names through the locale give
// UTF-8. On Windows, where names pass as UTF-16, it does nothing.
class Utf8TextScope {
 public:
  Utf8TextScope();
  ~Utf8TextScope();
  Utf8TextScope(const Utf8TextScope&) = delete;
  Utf8TextScope& operator=(const Utf8TextScope&) = delete;

 private:
  void* locale_ = nullptr;
  void* previous_ = nullptr;
};

}  // namespace platform
