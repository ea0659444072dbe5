// Splitting file names: the folder separators of this platform, the bare name of a path and
// the replacement of a name's extension.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// On POSIX only "/" separates folders; "\" and ":" are ordinary name characters there. On
// Windows "\", "/" and the ":" after a drive all end a folder part.
bool isFolderSeparator(char c);

// The separator this system puts between a folder and a name.
char folderSeparator();

// The part of a path after its last folder separator.
std::string bareName(std::string_view path);

// The part before the last "." that stands after the last folder separator, followed by
// newExtension (which carries its dot); a name without such a dot gets it appended.
std::string replaceExtension(std::string_view name, std::string_view newExtension);

// The name under which the system stores a file created with this name: Windows drops trailing
// blanks and dots, POSIX keeps every byte.
std::string_view nameAsStored(std::string_view name);

// Whether name ends in extension (which carries its dot), its ASCII letters compared without
// regard to case: the extensions the programs look for are all plain ASCII.
bool hasExtension(std::string_view name, std::string_view extension);

// folder joined with name by one separator; an empty folder leaves name as it is.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace platform
