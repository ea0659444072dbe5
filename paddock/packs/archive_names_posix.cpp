// On POSIX libarchive converts names through the locale, which the walk holds at UTF-8
// (platform::Utf8TextScope): a name it could convert comes as UTF-8, any other as its bytes.
#include <archive_entry.h>

#include "paddock/packs/archive_names.h"
#include "platform/text/windows_1252.h"

namespace paddock::packs {

std::string entryPathUtf8(archive_entry* entry) {
  if (const char* utf8 = archive_entry_pathname_utf8(entry)) {
    return utf8;
  }
  const char* raw = archive_entry_pathname(entry);
  return raw != nullptr ? platform::utf8WithWindows1252Bytes(raw) : std::string();
}

bool isHardLink(archive_entry* entry) {
  return archive_entry_hardlink(entry) != nullptr;
}

}  // namespace paddock::packs
