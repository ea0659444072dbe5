/*
 * Makes the user's data folder with its missing parents, or nothing where Qt names no folder.
 */
#include <QDir>
#include <QStandardPaths>

#include "platform/trash/trash_location.h"

namespace platform {

void prepareHomeTrash() {
  QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!dataFolder.isEmpty()) {
    QDir().mkpath(dataFolder);
  }
}

}  // namespace platform
