/*
 * Creates a randomly named folder under the system's temporary one and deletes it with its
 * contents on destruction. Names are joined by operator/ and widened by toWide before they reach
 * the Win32 calls. The attributes tests put on files go through addAttributes, and the destructor
 * resets them before deleting.
 */
#include <windows.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/files/file_names.h"
#include "platform/text/wide_names_win32.h"
#include "tests/support/temp_folder.h"

namespace testing_support {
namespace {

using platform::toWide;

std::wstring randomName() {
  // Seeded once per process; later calls continue the same sequence and so draw new names.
  static std::mt19937_64 engine{std::random_device{}()};
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::uint64_t bits = engine();
  std::wstring name = L"paddock-test-";
  // Each digit takes the lowest four bits, so twelve digits use 48 of the 64; bits ending in 0x3A
  // give "a", then "3".
  for (int i = 0; i < 12; ++i, bits >>= 4) {
    name += kDigits[bits & 0xF];
  }
  return name;
}

void addAttributes(const std::string& path, DWORD added) {
  std::wstring wide = toWide(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is removed before another is added: 0x80
  // with read-only added becomes 0x01, not 0x81.
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(wide.c_str(), (attributes & ~FILE_ATTRIBUTE_NORMAL) | added)) {
    throw std::runtime_error("cannot set the attributes of " + path);
  }
}

}  // namespace

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, base);
  // On success the length leaves out the terminating null; if the buffer is too small, it is the
  // size needed, which the second test catches.
  if (length == 0 || length > MAX_PATH) {
    throw std::runtime_error("no temporary folder");
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    // GetTempPathW returns a path ending in a backslash, so the name can follow directly.
    std::wstring path = std::wstring(base, length) + randomName();
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      path_ = platform::fromWide(path);
      return;
    }
    // Only a name already taken is worth another draw; any other error ends the attempts and
    // throws below.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::path root(toWide(path_));
  // Windows refuses to delete a read-only file.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(root, ignored);
}

void TempFolder::makeFolder(std::string_view name) const {
  // An existing folder is accepted, but a missing parent is an error, as CreateDirectoryW makes
  // one level only.
  if (!CreateDirectoryW(toWide(*this / name).c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    throw std::runtime_error("cannot make test folder " + std::string(name));
  }
}

// Windows finds any spelling; the entry it finds tells the spelling stored.
bool TempFolder::exists(std::string_view name) const {
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(toWide(*this / name).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  // With "Save.dat" on disk, asking for "save.dat" finds the entry yet gives false, because the
  // stored spelling differs.
  return platform::fromWide(entry.cFileName) == platform::bareName(*this / name);
}

void TempFolder::makeReadOnly(std::string_view name) const {
  addAttributes(*this / name, FILE_ATTRIBUTE_READONLY);
}

void TempFolder::makeHidden(std::string_view name) const {
  addAttributes(*this / name, FILE_ATTRIBUTE_HIDDEN);
}

void TempFolder::makeSystem(std::string_view name) const {
  addAttributes(*this / name, FILE_ATTRIBUTE_SYSTEM);
}

// The read-only attribute holds for administrators too, and Windows has no permission bits
// for the tests to set: nothing here depends on who runs them.
bool runningAsRoot() {
  return false;
}

}  // namespace testing_support
