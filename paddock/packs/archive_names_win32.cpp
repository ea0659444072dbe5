// On Windows libarchive keeps a name it converted as UTF-16, and its 8-bit forms (the plain and
// even the UTF-8 one) pass through the code page of the C runtime's locale, which is "C" in
// these programs: there any character beyond Latin-1 is lost, and the 8-bit form is missing
// altogether. The UTF-16 form is the name as the archive gave it.
#include <windows.h>

#include <archive_entry.h>

#include "paddock/packs/archive_names.h"
#include "platform/text/windows_1252.h"

namespace paddock::packs {
namespace {

std::string utf8Of(const wchar_t* wide) {
  int units = static_cast<int>(wcslen(wide));
  if (units == 0) {
    return {};
  }
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, units, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, units, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace

std::string entryPathUtf8(archive_entry* entry) {
  if (const wchar_t* wide = archive_entry_pathname_w(entry)) {
    return utf8Of(wide);
  }
  // Bytes no conversion took are kept as they were, and only their 8-bit form exists.
  const char* raw = archive_entry_pathname(entry);
  return raw != nullptr ? platform::utf8WithWindows1252Bytes(raw) : std::string();
}

bool isHardLink(archive_entry* entry) {
  return archive_entry_hardlink_w(entry) != nullptr || archive_entry_hardlink(entry) != nullptr;
}

}  // namespace paddock::packs
