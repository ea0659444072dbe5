// Long work tells how far it has come, and learns whether the player has cancelled it.
#pragma once

#include <cstdint>

namespace platform {

class Progress {
 public:
  virtual ~Progress() = default;

  // done of total, in any unit the work counts in; false once the player has cancelled, and
  // the work then stops at the next point where it can stop without harm.
  virtual bool advance(std::uint64_t done, std::uint64_t total) = 0;
};

// Work that no one watches and no one can cancel.
class NoProgress final : public Progress {
 public:
  bool advance(std::uint64_t, std::uint64_t) override { return true; }
};

// One stage of a longer piece of work: the stage's own progress takes up the part of the whole
// from `from` to `to`, both counted in thousandths of it.
class ProgressStage final : public Progress {
 public:
  ProgressStage(Progress& whole, unsigned from, unsigned to)
      : whole_(whole), from_(from), to_(to) {}

  bool advance(std::uint64_t done, std::uint64_t total) override {
    std::uint64_t part = total == 0 ? 1000 : done * 1000 / total;
    return whole_.advance(from_ + part * (to_ - from_) / 1000, 1000);
  }

 private:
  Progress& whole_;
  unsigned from_;
  unsigned to_;
};

}  // namespace platform
