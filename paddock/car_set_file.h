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
std::vector<std::string> parseSetLines(std::string_view text);

// The text of a set: every name followed by CR LF, the last one too.
std::string formatSet(const std::vector<std::string>& names);

// Reads the set file at path (a full path: set files live wherever the user keeps them). A file
// that cannot be opened raises "Datei <path> kann nicht geöffnet werden".
std::vector<std::string> readSetFile(const std::string& path);

// Writes names as the set file at path, replacing its earlier contents only once the new ones
// are complete. A file that cannot be written raises "Datei <path> kann nicht erstellt werden"
// and leaves the earlier set whole.
void writeSetFile(const std::string& path, const std::vector<std::string>& names);

}  // namespace paddock
