/*
 * Keeps a single folder path in an INI file, opening the settings anew for each read or write, so
 * an object holds only the file's name.
 */
#include "platform/qt/remembered_game_folder.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>

#include "platform/files/file_system.h"

namespace platform {
namespace {

// Kept as the path's bytes: a folder name need not be valid in any encoding.
const QString kGameFolderKey = QStringLiteral("gameFolder");

}  // namespace

RememberedGameFolder::RememberedGameFolder(QString settingsFile)
    : settingsFile_(std::move(settingsFile)) {}

// The generic location carries no application name, so both programs arrive at the same file.
RememberedGameFolder RememberedGameFolder::ofUser() {
  return RememberedGameFolder(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
      QStringLiteral("/paddock-gridfill/start.ini"));
}

std::optional<std::string> RememberedGameFolder::folder() const {
  QByteArray bytes =
      QSettings(settingsFile_, QSettings::IniFormat).value(kGameFolderKey).toByteArray();
  std::string folder(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // A key never written reads as an empty byte array, and a folder since deleted fails the kind
  // test; both give nullopt.
  if (folder.empty() || kindOfPath(folder) != PathKind::Folder) {
    return std::nullopt;
  }
  return folder;
}

void RememberedGameFolder::remember(const std::string& folder) {
  QSettings settings(settingsFile_, QSettings::IniFormat);
  // The value is written out at the latest as settings is destroyed on return.
  settings.setValue(kGameFolderKey, QByteArray::fromStdString(folder));
}

}  // namespace platform
