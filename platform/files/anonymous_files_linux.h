// Files without a name (Linux's O_TMPFILE): no listing shows them and no crash leaves them
// behind. They get their first name through their entry in /proc, as linking the handle itself
// is for privileged processes only.
#pragma once

#include <string>

namespace platform {

// A new anonymous file open for writing (and reading back) in folder, or -1 with errno: EOPNOTSUPP,
// EISDIR or EINVAL where the kernel or the folder's file system has none (also where /proc, without
// which it could never be named, is missing), otherwise the error that creating any file would
// meet.
int openAnonymousFile(const std::string& folder);

// True for the errors of openAnonymousFile that only say there are no anonymous files here.
bool anonymousFilesUnsupported(int error);

// Gives the anonymous file its first name, never replacing: false with errno (EEXIST when the
// name is taken).
bool linkAnonymousFile(int fd, const std::string& path);

}  // namespace platform
