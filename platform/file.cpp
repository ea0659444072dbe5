#include "platform/file.h"

#include "platform/file_error.h"

namespace platform {

// The one rule both systems share: a read that must fill its buffer and comes short reports the
// end of the file.
void File::readExact(void* buffer, std::size_t count) {
  if (readSome(buffer, count) != count) {
    throw fileErrorFromNumber(kReadPastEnd);
  }
}

}  // namespace platform
