// How a drop's reading and writing report their progress and learn that the player cancelled:
// the window answers with a progress dialog, tests with a script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace paddock::packs {

class PackProgress {
 public:
  virtual ~PackProgress() = default;
  // Reading the drop for its review: the entry read now (UTF-8 text).
  virtual void reading(std::string_view /*where*/) {}
  // Writing: the car being written now (its installed name), how many cars are complete of how
  // many are to be written, and the bytes written of the bytes to write.
  virtual void writing(std::string_view /*carName*/, std::size_t /*carsDone*/,
                       std::size_t /*carsToWrite*/, std::uint64_t /*bytesDone*/,
                       std::uint64_t /*bytesToWrite*/) {}
  // Asked between pieces of every read and write.
  virtual bool cancelRequested() { return false; }
};

}  // namespace paddock::packs
