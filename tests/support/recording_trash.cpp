/*
 * Takes files by real renames and passes restores on to the platform, noting each name before
 * testing for refusal, so refused attempts are recorded too.
 */
#include "tests/support/recording_trash.h"

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"

namespace testing_support {

platform::TrashResult RecordingTrash::moveToTrash(const std::string& path) {
  std::string name = platform::bareName(path);
  moved_.push_back(name);
  if (refusedMoves_.contains(name)) {
    return {false, {}, kRefusal};
  }
  // The counter keeps equal names apart: two files a.txt become 1-a.txt and 2-a.txt.
  std::string trashed = platform::joinPath(folder_, std::to_string(++taken_) + "-" + name);
  if (!platform::renameNoReplace(path, trashed)) {
    return {false, {}, "the test's trash cannot take it"};
  }
  return {true, trashed, {}};
}

platform::TrashResult RecordingTrash::restore(const std::string& trashedPath,
                                              const std::string& path) {
  // Judged by the destination's name, as the trashed one carries a number.
  std::string name = platform::bareName(path);
  restored_.push_back(name);
  if (refusedRestores_.contains(name)) {
    return {false, {}, kRefusal};
  }
  return platform::restoreFromTrash(trashedPath, path);
}

}  // namespace testing_support
