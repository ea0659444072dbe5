// An open file that reports every failure as the file error of its Windows number, and closes
// itself on every path out of the scope that opened it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class File {
 public:
  // Read and ReadWrite share the file with every other program. ReadWriteExclusive lets others
  // go on reading but keeps everyone else from writing, truncating, moving or deleting the
  // file while it is open, where the system can hold a file so (Windows); elsewhere it is
  // ReadWrite, and the caller checks on the open file what it relies on.
  enum class Access { Read, ReadWrite, ReadWriteExclusive };

  // Opens an existing file; nothing is ever created. The name is resolved within folder
  // without regard to case. Anything but a plain file (a folder, a FIFO, a device, a socket)
  // is refused at once, without waiting for it, with access denied (5), and so is writing to a
  // file that no one may write to (the read-only attribute).
  static File open(std::string_view folder, std::string_view name, Access access);
  // As open, for a name spelt exactly as the folder's listing gives it: opened at once, without
  // the lookup without regard to case. A name not there (any more) is the missing file (2).
  static File openListed(std::string_view folder, std::string_view name, Access access);

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  std::int64_t size() const;
  void seek(std::int64_t offset);

  // Reads up to count bytes, fewer only at the end of the file.
  std::size_t readSome(void* buffer, std::size_t count);
  // Reads exactly count bytes; a short read is error 100.
  void readExact(void* buffer, std::size_t count);
  // Writes all count bytes; a short write is error 101.
  void writeExact(const void* buffer, std::size_t count);

  // Closes the file, reporting a failure of the close itself.
  void close();

 private:
  // The system's handle of the open file: a descriptor on POSIX, a HANDLE on Windows. Both
  // systems use -1 for no file.
  using Handle = std::intptr_t;
  static constexpr Handle kNoHandle = -1;

  explicit File(Handle handle) : handle_(handle) {}
  // Closes without reporting: the way out of a scope, where a failure has nowhere to go.
  void closeQuietly() noexcept;
  Handle handle_ = kNoHandle;
};

}  // namespace platform
