// The one value the programs remember between runs: the game folder last chosen in the folder
// dialog at start-up, where that dialog opens the next time. Both programs share it, and nothing
// else reads it: a folder named on the command line or a start inside a game folder ignores it.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace platform {

class RememberedGameFolder {
 public:
  // Kept in this settings file (INI format).
  explicit RememberedGameFolder(QString settingsFile);
  // The user's own: "paddock-gridfill/start.ini" in the user's configuration folder.
  static RememberedGameFolder ofUser();

  // The folder remembered, while it still exists as a folder.
  std::optional<std::string> folder() const;
  void remember(const std::string& folder);

 private:
  QString settingsFile_;
};

}  // namespace platform
