// The car set file: one car file name a line, each line ended by CR LF. Names are kept as the
// bytes the file system spells them with, so a saved set reads back byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/progress.h"

namespace paddock {

// What a set file may hold. A line longer than the longest file name the system allows can
// name no car. A set holds the active cars of one game folder, and the program is built and
// measured for folders of up to 100,000 cars; a larger set is no set the program wrote, and is
// refused before it takes the memory and the window's time (26 MB of text at most).
inline constexpr std::size_t kLongestSetLine = 255;
inline constexpr std::size_t kMostSetLines = 100'000;
inline constexpr std::size_t kLargestSetFile = kMostSetLines * (kLongestSetLine + 2);

// The number of the error a refused set file raises; it never selects a message by number.
inline constexpr int kSetFileRefused = 3001;

// "The car set <path> is too large!" and "The car set <path> holds a line too long for a car
// name!": the errors of a set file beyond the limits above.
std::string SetFileTooLargeMessage(std::string_view path);
std::string SetLineTooLongMessage(std::string_view path);

// The lines of a set file's text. A line ends at CR LF, a lone CR or a lone LF; a last line
// without a line end counts; an empty line between two line ends is an empty name; the first
// NUL byte ends the text. Lines are taken as they are, without trimming.
std::vector<std::string> parseSetLines(std::string_view text);

// The text of a set: every name followed by CR LF, the last one too.
std::string formatSet(const std::vector<std::string>& names);

// Reads the set file at path (a full path: set files live wherever the user keeps them). A file
// that cannot be opened raises "Datei <path> kann nicht geöffnet werden". Reading stops at the
// first NUL byte; a text before it larger than kLargestSetFile bytes or of more than
// kMostSetLines lines, and a line longer than kLongestSetLine bytes, raise kSetFileRefused with
// the messages above. The text is split into lines as it arrives, so reading takes little more
// memory than the lines themselves. Progress is counted in bytes of the file; nothing is
// returned when the player cancels.
std::optional<std::vector<std::string>> readSetFile(const std::string& path,
                                                    platform::Progress& progress);
std::vector<std::string> readSetFile(const std::string& path);

// The extension the save dialog gives set files.
inline constexpr std::string_view kSetExtension = ".set";

// Whether an existing file is a set file that saving a set may replace: a file whose name ends
// in ".set", in any case, as the save dialog names sets. Anything else (a car ".car" or ".cat",
// "race.bin", the placeholder picture "nosuch.jpg", any other file of the game or the player)
// is never replaced by a set, whatever name was typed for it.
bool IsSetFileName(std::string_view name);

// Writes names as the set file at path, replacing its earlier contents only once the new ones
// are complete; an existing set file is replaced without a question. A path whose name does
// not end in ".set", a file that cannot be written, and an existing file that is no set file
// (found without regard to case, a link followed to the file it leads to), raise
// "Datei <path> kann nicht erstellt werden" and stay as they were.
void writeSetFile(const std::string& path, const std::vector<std::string>& names);

}  // namespace paddock
