#include "platform/qt/tool_start.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <string>

#include "platform/file_system.h"

namespace platform {
namespace {

QString toPath(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

bool startDetachedProgram(std::string_view folder, std::string_view name, QWidget* /*owner*/) {
  QFileInfo program(toPath(resolvePath(folder, name)));
  if (!program.isFile()) {
    return false;
  }
  QString workingFolder = toPath(folder);
  if (program.isExecutable() &&
      QProcess::startDetached(program.absoluteFilePath(), {}, workingFolder)) {
    return true;
  }
  QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
  return !wine.isEmpty() &&
         QProcess::startDetached(wine, {program.absoluteFilePath()}, workingFolder);
}

}  // namespace platform
