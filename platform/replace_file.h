// Writing a file's whole contents so that a failed or interrupted write never loses what the
// file held before: the new contents go to a new file beside it, which replaces the old one
// only once it is complete.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Makes bytes the whole contents of the file at path, creating it when missing. The file is
// found without regard to case and keeps its spelling and permissions; a link is followed, so
// the file it leads to is the one replaced. A folder or anything else that is not a plain file,
// and a read-only file (one without any write permission), are refused. Every failure raises
// streamCannotCreate(path), leaves the earlier file whole and no new file behind.
void replaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace platform
