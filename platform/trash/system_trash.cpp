#include "platform/trash/system_trash.h"

#include <QByteArray>
#include <QFile>

#include "platform/files/file_system.h"
#include "platform/trash/trash_location.h"

namespace platform {
namespace {

QByteArray bytesOf(const std::string& path) {
  return QByteArray(path.data(), static_cast<qsizetype>(path.size()));
}

std::string bytesOf(const QString& path) {
  QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// Qt's move only ever renames within the file's own file system (it neither copies nor, on
// Windows, lets the shell delete what the Recycle Bin cannot take), so a refusal leaves the file
// where it was. A move reported done is confirmed by the file having left its place.
TrashResult SystemTrash::moveToTrash(const std::string& path) {
  QString name = QFile::decodeName(bytesOf(path));
  if (bytesOf(name) != path) {
    return {false, {}, "its name cannot be passed to the trash"};
  }
  if (kindOfPath(path) != PathKind::File) {
    return {false, {}, "it is no longer in the car folder"};
  }
  prepareHomeTrash();
  QFile file(name);
  if (!file.moveToTrash()) {
    return {false, {}, "the trash cannot take it (" + bytesOf(file.errorString()) + ")"};
  }
  if (kindOfPath(path) != PathKind::Missing) {
    return {false, {}, "the trash did not take it"};
  }
  std::string trashed = file.fileName() == name ? std::string() : bytesOf(file.fileName());
  return {true, trashed, {}};
}

TrashResult SystemTrash::restore(const std::string& trashedPath, const std::string& path) {
  return restoreFromTrash(trashedPath, path);
}

}  // namespace platform
