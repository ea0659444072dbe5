// The car set file: one car file name a line, each line ended by CR LF. Names are kept as the
// bytes the file system spells them with, so a saved set reads back byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace paddock {

// The lines of a set file's text. A line ends at CR LF, a lone CR or a lone LF; a last line
// without a line end counts; an empty line between two line ends is an empty name; the first
// NUL byte ends the text. Lines are taken as they are, without trimming.
std::vector<std::string> ParseSetLines(std::string_view text);

// The text of a set: every name followed by CR LF, the last one too.
std::string FormatSet(const std::vector<std::string>& names);

// Reads the set file at path (a full path: set files live wherever the user keeps them). A file
// that cannot be opened raises "Datei <path> kann nicht geöffnet werden".
std::vector<std::string> ReadSetFile(const std::string& path);

// The extension the save dialog gives set files.
inline constexpr std::string_view kSetExtension = ".set";

// Whether an existing file is a set file that saving a set may replace: a file whose name ends
// in ".set", in any case, as the save dialog names sets. Anything else (a car ".car" or ".cat",
// "race.bin", the placeholder picture "nosuch.jpg", any other file of the game or the player)
// is never replaced by a set, whatever name was typed for it.
bool IsSetFileName(std::string_view name);

// Writes names as the set file at path, replacing its earlier contents only once the new ones
// are complete; an existing set file is replaced without a question. A file that cannot be
// written, and an existing file that is no set file (found without regard to case, a link
// followed to the file it leads to), raise "Datei <path> kann nicht erstellt werden" and stay
// as they were.
void WriteSetFile(const std::string& path, const std::vector<std::string>& names);

}  // namespace paddock
