// The version check and the patch of the game's main executable "race.bin": the one supported
// release is recognised by its size, and the patch overwrites seven bytes at four offsets in
// place, with no backup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files/file.h"

namespace gridfill {

inline constexpr std::string_view GameFileName = "race.bin";

// The size of "race.bin" of the supported release; nothing else identifies it.
inline constexpr std::int64_t ExpectedSize = 1314816;

enum class VersionCheckResult { FileAbsent, WrongVersion, CorrectVersion };

// One patch step: value written at offset as count bytes, low byte first.
struct PatchEntry {
  std::int64_t offset;
  std::uint16_t value;
  std::size_t count;
};

// Applied in this order; the bytes between the entries stay as they are.
inline constexpr std::array<PatchEntry, 4> PatchTable = {{
    {528320, 255, 2},
    {528325, 111, 1},
    {528327, 124, 2},
    {528332, 390, 2},
}};

// The number of the error ApplyPatch raises for a file whose size no longer matches; it is
// not an operating-system number and never selects a message.
inline constexpr int kGameFileReplaced = 2001;

// The text of that error, shown in the error box as it stands.
inline constexpr std::string_view kGameFileReplacedMessage =
    "race.bin is no longer the correct version! Nothing was patched. Click Check version!";

// The number and text of the error ApplyPatch raises when "race.bin" changed its size while it
// was being patched, so that the patch may have gone into another file than the one checked.
inline constexpr int kGameFileChanged = 2002;
inline constexpr std::string_view kGameFileChangedMessage =
    "race.bin was changed by another program while it was patched! Click Check version!";

// Both operations find "race.bin" in folder without regard to case; the empty folder is the
// process working folder at the time of the call. A failure to open, measure, position, write
// or close the file raises its platform::ProgramError; no file stays open afterwards.

// The version of "race.bin" by its size. A missing file, and a folder of that name, are
// FileAbsent. The file is opened for writing too, so a read-only file raises access denied (5)
// here already.
VersionCheckResult CheckVersion(std::string_view folder = {});

// Writes PatchTable into "race.bin" in order. The size is tested again on the opened file
// first, so that a file replaced since the check is left alone: that raises kGameFileReplaced.
// Entries written before a failing step stay written.
//
// The size tested is the size written into. On Windows the file is held so that no other
// program may write, truncate, move or delete it until the patch is done (a program that
// already has it open for writing makes the open fail with 32). Linux has no such hold, so
// there WritePatch tests the size on the open file once more after the writes.
void ApplyPatch(std::string_view folder = {});

// The writes of ApplyPatch into the open "race.bin", then the size on the open file tested once
// more: a size other than ExpectedSize raises kGameFileChanged (the writes are not undone).
void WritePatch(platform::File& file);

}  // namespace gridfill
