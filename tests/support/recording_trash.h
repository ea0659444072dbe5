// A Trash for the rules' tests: it keeps what it takes in a folder of its own (real files, moved
// by the rename that never replaces), records every move, and refuses the files it is told to.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/files/trash.h"

namespace testing_support {

class RecordingTrash : public platform::Trash {
 public:
  // folder: where it keeps the files it takes, each under a name of its own.
  explicit RecordingTrash(std::string folder) : folder_(std::move(folder)) {}

  platform::TrashResult moveToTrash(const std::string& path) override;
  platform::TrashResult restore(const std::string& trashedPath, const std::string& path) override;

  // The moves of a file of this bare name into the trash, or out of it, are refused from now on.
  void refuseMove(std::string name) { refusedMoves_.insert(std::move(name)); }
  void refuseRestore(std::string name) { refusedRestores_.insert(std::move(name)); }

  // The bare names asked to go into the trash, and to come back, in the order asked.
  const std::vector<std::string>& moved() const { return moved_; }
  const std::vector<std::string>& restored() const { return restored_; }

  static constexpr const char* kRefusal = "refused by the test";

 private:
  std::string folder_;
  std::set<std::string> refusedMoves_;
  std::set<std::string> refusedRestores_;
  std::vector<std::string> moved_;
  std::vector<std::string> restored_;
  int taken_ = 0;
};

}  // namespace testing_support
