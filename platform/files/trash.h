// The system's trash as a seam: the rules move files into it and bring them back through this
// interface; the programs give it the system's own trash (platform/trash/), tests a trash that
// records each move and refuses the ones it is told to.
#pragma once

#include <string>

namespace platform {

// What became of one move into or out of the trash.
struct TrashResult {
  bool done = false;
  std::string path;    // done: where the file is now (in the trash, or back at its name)
  std::string reason;  // not done: why, in the program's words, for the player
};

class Trash {
 public:
  virtual ~Trash() = default;

  // Moves the file at path (a full path) into the system's trash, where the player can find it
  // and bring it back. Where the trash cannot take it the file stays where it is: it is never
  // deleted instead.
  virtual TrashResult moveToTrash(const std::string& path) = 0;

  // Brings the file at trashedPath (as moveToTrash gave it) back to path, never replacing a
  // file there, and drops the trash's own record of it. Where it cannot, nothing changes.
  virtual TrashResult restore(const std::string& trashedPath, const std::string& path) = 0;
};

// The restore of the system's trash: a rename that never replaces, within the file system the
// trash of the file's own folder lies on, and the trash's record of the file dropped after it.
TrashResult restoreFromTrash(const std::string& trashedPath, const std::string& path);

}  // namespace platform
