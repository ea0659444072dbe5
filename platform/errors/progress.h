// Long work tells how far it has come, and learns whether the player has cancelled it.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class Progress {
 public:
  virtual ~Progress() = default;

  // done of total, in any unit the work counts in (a total of 0 while the work cannot tell yet
  // how much there is); false once the player has cancelled, and the work then stops at the next
  // point where it can stop without harm.
  virtual bool advance(std::uint64_t done, std::uint64_t total) = 0;

  // What the work does now, in words for the player; names in it are bytes as the programs keep
  // them.
  virtual void describe(std::string_view /*text*/) {}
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

  void describe(std::string_view text) override { whole_.describe(text); }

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
