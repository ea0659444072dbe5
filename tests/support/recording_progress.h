// A Progress that records every report and cancels the work at the report a test chooses: what
// tests use to see that long work reports its progress and stops when the player cancels.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/errors/progress.h"

namespace testing_support {

class RecordingProgress : public platform::Progress {
 public:
  // Answers "cancelled" from the report with this number on (counted from 1); never by default.
  explicit RecordingProgress(std::size_t cancelAt = std::numeric_limits<std::size_t>::max())
      : cancelAt_(cancelAt) {}

  bool advance(std::uint64_t done, std::uint64_t total) override {
    reports_.emplace_back(done, total);
    return reports_.size() < cancelAt_;
  }

  const std::vector<std::pair<std::uint64_t, std::uint64_t>>& reports() const { return reports_; }

  // Whether done never went back and ended at total.
  bool completed() const {
    for (std::size_t i = 1; i < reports_.size(); ++i) {
      if (reports_[i].first < reports_[i - 1].first) {
        return false;
      }
    }
    return !reports_.empty() && reports_.back().first == reports_.back().second;
  }

 private:
  std::size_t cancelAt_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports_;
};

}  // namespace testing_support
