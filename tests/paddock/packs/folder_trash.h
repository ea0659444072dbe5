// A trash for tests: a real folder that files are moved into with the rename that never
// replaces, and back out of; told to, it refuses a move, or lets something happen right after
// one (another program taking a name).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/trash.h"
#include "tests/support/temp_folder.h"

namespace paddock::packs {

class FolderTrash : public platform::Trash {
 public:
  platform::TrashResult moveToTrash(const std::string& path) override {
    std::string name = platform::bareName(path);
    if (refused.contains(name)) {
      return {false, "", "the trash refused " + name};
    }
    std::string into = folder / (std::to_string(moved.size()) + "-" + name);
    if (!platform::renameNoReplace(path, into)) {
      return {false, "", "the move into the trash failed"};
    }
    moved.push_back(name);
    if (afterMove) {
      afterMove(name);
    }
    return {true, into, ""};
  }

  platform::TrashResult restore(const std::string& trashedPath, const std::string& path) override {
    if (!platform::renameNoReplace(trashedPath, path)) {
      return {false, "", "a file of its name is there"};
    }
    restored.push_back(platform::bareName(path));
    return {true, path, ""};
  }

  testing_support::TempFolder folder;
  std::set<std::string> refused;                      // bare names the trash will not take
  std::function<void(const std::string&)> afterMove;  // called with the bare name moved
  std::vector<std::string> moved;
  std::vector<std::string> restored;
};

}  // namespace paddock::packs
