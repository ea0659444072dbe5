#include "platform/trash/system_trash.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/file_system.h"
#include "platform/files/trash_records.h"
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

// Where Qt finds no trash for a file (on Linux: the home trash cannot be made, and the file is on
// the home's file system or its own has none either), it moves the file into "files" of the
// working folder, with its record in "info", and reports success with that relative path. The
// file is renamed back and Qt's folders are removed again where they are empty.
TrashResult takeBackStrayMove(const std::string& path, const std::string& strayPath) {
  std::string reason = "the system has no trash for it";
  if (!renameNoReplace(strayPath, path)) {
    return {false, {}, reason + "; it lies in " + strayPath};
  }
  dropTrashRecord(strayPath);
  QString filesFolder = QFileInfo(QFile::decodeName(bytesOf(strayPath))).absolutePath();
  QDir trashFolder(QFileInfo(filesFolder).absolutePath());
  trashFolder.rmdir(QStringLiteral("files"));
  trashFolder.rmdir(QStringLiteral("info"));
  return {false, {}, reason};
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
  if (QDir::isRelativePath(file.fileName())) {
    return takeBackStrayMove(path, bytesOf(QDir::current().absoluteFilePath(file.fileName())));
  }
  std::string trashed = file.fileName() == name ? std::string() : bytesOf(file.fileName());
  return {true, trashed, {}};
}

Trash& currentTrash() {
  static SystemTrash system;
  Trash* responder = ScopedTrashResponder::current();
  return responder != nullptr ? *responder : system;
}

TrashResult SystemTrash::restore(const std::string& trashedPath, const std::string& path) {
  return restoreFromTrash(trashedPath, path);
}

}  // namespace platform
