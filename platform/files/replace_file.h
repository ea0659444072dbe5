// Writing a file's whole contents so that a failed or interrupted write never loses what the
// file held before: the new contents go to a new file beside it, which replaces the old one
// only once it is complete.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Asked with the bare name of the file a write would replace, spelled as the file system spells
// it (after following a link): whether that file may be replaced at all.
using MayReplace = std::function<bool(std::string_view existingName)>;

// Makes bytes the whole contents of the file at path, creating it when missing. The file is
// found without regard to case and keeps its spelling and permissions; a link is followed, so
// the file it leads to is the one replaced. A folder or anything else that is not a plain file,
// a read-only file (one without any write permission), a file the user may not write, and a
// file that mayReplace refuses, are refused. Every failure raises streamCannotCreate(path),
// leaves the earlier file whole and no new file behind.
//
// The new contents are written to a temporary file in the same folder first. Where the system
// offers it (Linux's O_TMPFILE) that file has no name until it is complete, so a crash leaves
// nothing; otherwise it is a hidden ".paddock-<12 hex digits>.tmp", and such files that a crash
// left behind, held open by no running save, are removed before the next save into that folder.
void replaceFileContents(const std::string& path, std::string_view bytes,
                         const MayReplace& mayReplace = {});

}  // namespace platform
