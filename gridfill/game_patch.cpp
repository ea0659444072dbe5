#include "gridfill/game_patch.h"

#include <string>

#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace gridfill {
namespace {

platform::File openGameFile(std::string_view folder) {
  return platform::File::open(folder, GameFileName, platform::File::Access::ReadWrite);
}

void writeEntry(platform::File& file, const PatchEntry& entry) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(entry.value & 0xFF),
                                  static_cast<unsigned char>(entry.value >> 8)};
  file.seek(entry.offset);
  file.writeExact(bytes, entry.count);
}

}  // namespace

VersionCheckResult CheckVersion(std::string_view folder) {
  if (!platform::fileExists(folder, GameFileName)) {
    return VersionCheckResult::FileAbsent;
  }
  platform::File file = openGameFile(folder);
  std::int64_t size = file.size();
  file.close();
  return size == ExpectedSize ? VersionCheckResult::CorrectVersion
                              : VersionCheckResult::WrongVersion;
}

void WritePatch(platform::File& file) {
  for (const PatchEntry& entry : PatchTable) {
    writeEntry(file, entry);
  }
  // Another program may have shortened the file during the writes, which then went into a file
  // of the wrong size; where the file cannot be held, this is the one way to know.
  if (file.size() != ExpectedSize) {
    throw platform::ProgramError(kGameFileChanged, std::string(kGameFileChangedMessage));
  }
}

void ApplyPatch(std::string_view folder) {
  platform::File file =
      platform::File::open(folder, GameFileName, platform::File::Access::ReadWriteExclusive);
  // The window checked the version earlier; the file may have been replaced since.
  if (file.size() != ExpectedSize) {
    throw platform::ProgramError(kGameFileReplaced, std::string(kGameFileReplacedMessage));
  }
  WritePatch(file);
  file.close();
}

}  // namespace gridfill
