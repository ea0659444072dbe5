// The car folder's index in the rules' tests: read afresh to look at the folder, or kept between
// operations and read again before each, as the window keeps it.
#pragma once

#include <optional>

#include "paddock/car_folder.h"
#include "platform/index/folder_index.h"

namespace paddock {

// The car folder as it is now.
inline platform::FolderIndex freshCarFolderIndex() {
  return platform::FolderIndex(CarFolder);
}

// One state's list of the car folder as it is now.
inline platform::NameList listed(CarState state) {
  return ReadList(freshCarFolderIndex(), state);
}

// The index a window keeps between events, read again each time it is asked for.
class KeptCarFolderIndex {
 public:
  platform::FolderIndex& operator()() {
    if (!index_) {
      index_.emplace(CarFolder);
    } else {
      index_->reread();
    }
    return *index_;
  }

 private:
  std::optional<platform::FolderIndex> index_;
};

}  // namespace paddock
