// A file written in the folder it is meant for without a name of its own, which takes its real
// name only once it is complete and durable, and only where no file of that name exists. Until
// then no listing shows it; whatever goes wrong, it is removed again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class NewFile {
 public:
  enum class Kind {
    AnonymousWherePossible,
    // Always the hidden temporary: a file that may wait without a handle (setAside).
    Hidden,
  };

  // Creates the file in folder: on Linux an anonymous file where the file system has them,
  // otherwise the hidden file ".paddock-<12 hex digits>.tmp" (on POSIX the dot hides it, on
  // Windows the hidden attribute). A failure raises the file error of its number.
  explicit NewFile(std::string folder, Kind kind = Kind::AnonymousWherePossible);
  ~NewFile();  // removes the file unless it was given its name
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Appends bytes; a full disk raises error 101 (the disk full text), any other failure its
  // own number.
  void write(std::string_view bytes);
  // Makes the contents durable. A failure raises its file error, and the file is not finished.
  void finish();
  // Finishes files as finish() does each, for less where the system allows: Linux writes back
  // the whole disk at once through its own threads and flushes its cache once, where a sync per
  // file writes and flushes a few blocks at a time; each file then only has its own errors
  // checked. Raises the file error of the first file that fails: the files before it are
  // finished, it and those after it are not.
  static void finishTogether(std::span<NewFile* const> files);
  // True once the contents are durable.
  bool finished() const { return finished_; }

  // Gives the finished file its name in the folder, never replacing (a link of an anonymous
  // file, else the rename that never replaces): false, with the file still unnamed or under its
  // temporary name, when a file of that name exists in any spelling. Any other refusal of the
  // system raises its file error, the file staying as it was.
  bool giveName(std::string_view name);

  std::uint64_t bytesWritten() const { return written_; }

  // Reads back up to count of the bytes written, from offset on; fewer only at their end. A
  // failure raises its file error.
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t count);

  // A hidden temporary closes its handle until it is next used (read, made durable): a review of
  // thousands of entries keeps them without holding thousands of handles. False, and nothing
  // changes, for an anonymous file, whose handle is the only way to it.
  bool setAside();

 private:
  // finish() for a file whose disk was just written back whole: only the file's own write-back
  // errors are checked before it is closed.
  void finishAfterDiskSync();
  // The contents are durable: a file with a temporary name is closed.
  void madeDurable();
  // A file set aside is opened again by its temporary name.
  void reopen();

  std::string folder_;
  std::string path_;  // the temporary name; empty for an anonymous file
  std::intptr_t handle_ = -1;
  std::uint64_t written_ = 0;
  bool finished_ = false;
  bool named_ = false;
};

// True for the names NewFile gives its files until they are complete.
bool isNewFileTemporaryName(std::string_view name);

// Removes the file of that name in folder when it is such a temporary file (or one of a saved
// file, platform/files/replace_file.h) that no running program still writes: one that a crash or
// a kill left behind. Such a name is the programs' own and never a car. A running write holds
// its file (on Linux a lock it keeps until the file has its name, on Windows a handle that shares
// nothing), so it is left alone, as is every other name. True when the file was removed.
bool removeLeftoverTemporary(const std::string& folder, std::string_view name);

}  // namespace platform
