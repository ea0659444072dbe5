#include "platform/files/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/errors/errno_numbers_posix.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_scan.h"
#include "platform/text/case_folding.h"

namespace platform {
namespace {

// Looks for one name in a folder without regard to case: the exact spelling wins, otherwise the
// first match in the folder's order. One pass and one key buffer; no index of the whole folder.
class SpellingFinder : public FolderVisitor {
 public:
  explicit SpellingFinder(std::string_view name) : name_(name), key_(foldedName(name)) {}

  void visit(std::string_view name, EntryKind, bool) override {
    if (exact_) {
      return;
    }
    candidate_.clear();
    appendFoldedName(candidate_, name);
    if (candidate_ == key_ && (!found_ || name == name_)) {
      found_ = std::string(name);
      exact_ = name == name_;
    }
  }

  const std::optional<std::string>& found() const { return found_; }

 private:
  std::string_view name_;
  std::string key_;
  std::string candidate_;
  std::optional<std::string> found_;
  bool exact_ = false;
};

// Splits name into the folder it names (joined to folder) and its last component.
std::pair<std::string, std::string> splitLast(std::string_view folder, std::string_view name) {
  std::string full = joinPath(folder, name);
  std::string last = bareName(full);
  std::string parent = last.size() < full.size() ? full.substr(0, full.size() - last.size()) : ".";
  return {parent, last};
}

}  // namespace

PathKind kindOfPath(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return errno == ENAMETOOLONG ? PathKind::TooLong : PathKind::Missing;
  }
  if (S_ISREG(info.st_mode)) {
    return PathKind::File;
  }
  return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::string fullPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return path;
  }
  std::string full(resolved);
  free(resolved);
  return full;
}

std::string currentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      throw fileErrorFromErrno(errno);
    }
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string resolvePath(std::string_view folder, std::string_view name) {
  std::string exact = joinPath(folder, name);
  if (name.empty() || kindOfPath(exact) != PathKind::Missing) {
    return exact;
  }
  auto [parent, last] = splitLast(folder, name);
  if (last.empty() || kindOfPath(parent) != PathKind::Folder) {
    return exact;
  }
  try {
    SpellingFinder finder(last);
    scanFolder(parent, finder);
    if (finder.found()) {
      return exact.substr(0, exact.size() - last.size()) + *finder.found();
    }
  } catch (const ProgramError&) {
    // An unreadable folder: the exact name is all we can offer.
  }
  return exact;
}

std::string systemLookupName(std::string_view, std::string_view) {
  return {};
}

bool fileExists(std::string_view folder, std::string_view name) {
  if (name.empty()) {
    return false;
  }
  return kindOfPath(resolvePath(folder, name)) == PathKind::File;
}

bool fileExistsAsSpelled(std::string_view folder, std::string_view name) {
  return !name.empty() && kindOfPath(joinPath(folder, name)) == PathKind::File;
}

namespace {

// Errors of renameat2 that say only that the file system has no atomic no-replace rename.
bool noReplaceFlagRefused(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// Errors of link that say only that the file system has no hard links (FAT and exFAT through
// FUSE refuse them with EPERM).
bool linksRefused(int error) {
  return error == EPERM || error == ENOTSUP || error == ENOSYS;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path with the ASCII letters of its last component in the other case; empty when that
// component has none.
std::string otherCase(const std::string& path) {
  std::string swapped = path;
  bool changed = false;
  for (std::size_t i = path.size() - bareName(path).size(); i < swapped.size(); ++i) {
    char c = swapped[i];
    if (c >= 'a' && c <= 'z') {
      swapped[i] = static_cast<char>(c - 'a' + 'A');
      changed = true;
    } else if (c >= 'A' && c <= 'Z') {
      swapped[i] = static_cast<char>(c - 'A' + 'a');
      changed = true;
    }
  }
  return changed ? swapped : std::string();
}

// Looks for an entry spelled exactly so, however the file system's own lookup compares names.
class ExactSpellingFinder : public FolderVisitor {
 public:
  explicit ExactSpellingFinder(std::string_view name) : name_(name) {}
  void visit(std::string_view name, EntryKind, bool) override { found_ = found_ || name == name_; }
  bool satisfied() const override { return found_; }
  bool found() const { return found_; }

 private:
  std::string_view name_;
  bool found_ = false;
};

// Whether the file system's own lookup ignores case, as FAT's and exFAT's do, learnt once a disk:
// from's name in the other case is found, and no entry is spelled so. The inode cannot tell: a
// FUSE file system may give each spelling a number of its own.
bool lookupIgnoresCase(const std::string& from) {
  struct stat fromInfo {};
  std::string swapped = otherCase(from);
  if (swapped.empty() || lstat(from.c_str(), &fromInfo) != 0) {
    return false;
  }
  static std::mutex guard;
  static std::map<dev_t, bool> learnt;
  std::lock_guard<std::mutex> lock(guard);
  if (auto known = learnt.find(fromInfo.st_dev); known != learnt.end()) {
    return known->second;
  }
  struct stat info {};
  bool ignores = lstat(swapped.c_str(), &info) == 0;
  if (ignores) {
    try {
      auto [parent, last] = splitLast("", swapped);
      ExactSpellingFinder finder(last);
      scanFolder(parent, finder);
      ignores = !finder.found();
    } catch (const ProgramError&) {
      return false;  // unreadable: nothing learnt
    }
  }
  learnt[fromInfo.st_dev] = ignores;
  return ignores;
}

// Whether an entry of to's name exists in a spelling other than to's own, which the caller has
// found missing. A file system whose lookup ignores case answers that in one question; any other
// one is searched.
bool takenInOtherCase(const std::string& from, const std::string& to) {
  return !lookupIgnoresCase(from) && resolvePath("", to) != to;
}

// Where the file system has neither the atomic no-replace rename nor hard links (FAT, exFAT):
// a test that no entry of the target's name exists, under the case rule, then a plain rename.
// Another program taking that very name between the test and the rename would lose its file:
// the one race left where the file system offers nothing better.
bool renameAfterExistenceTest(const std::string& from, const std::string& to) {
  struct stat toInfo {};
  if (lstat(to.c_str(), &toInfo) == 0) {
    errno = EEXIST;  // also from itself, under a name differing in case only
    return false;
  }
  if (errno != ENOENT) {
    return false;
  }
  if (takenInOtherCase(from, to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool renameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (!noReplaceFlagRefused(errno)) {
    return false;
  }
  // The file system cannot rename without replacing: a hard link refuses an existing target.
  if (link(from.c_str(), to.c_str()) != 0) {
    return linksRefused(errno) && renameAfterExistenceTest(from, to);
  }
  if (unlink(from.c_str()) != 0) {
    int error = errno;
    unlink(to.c_str());  // back to the one name it had
    errno = error;
    return false;
  }
  return true;
}

// Only a second name of the same file is ever unlinked here: the inode is confirmed just before
// the unlink, and the other name still holds the file, so no data is lost.
bool removeSecondName(const std::string& extra, const std::string& kept) {
  struct stat extraInfo {};
  struct stat keptInfo {};
  if (lstat(extra.c_str(), &extraInfo) != 0 || lstat(kept.c_str(), &keptInfo) != 0 ||
      !S_ISREG(extraInfo.st_mode) || !sameFile(extraInfo, keptInfo) || keptInfo.st_nlink < 2) {
    return false;
  }
  return unlink(extra.c_str()) == 0;
}

}  // namespace platform
