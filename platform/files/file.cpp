#include "platform/files/file.h"

#include <utility>

#include "platform/errors/program_error.h"

namespace platform {

File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    closeQuietly();
    handle_ = std::exchange(other.handle_, kNoHandle);
  }
  return *this;
}

File::~File() {
  closeQuietly();
}

// The one rule both systems share: a read that must fill its buffer and comes short reports the
// end of the file.
void File::readExact(void* buffer, std::size_t count) {
  if (readSome(buffer, count) != count) {
    throw fileErrorFromNumber(kReadPastEnd);
  }
}

}  // namespace platform
