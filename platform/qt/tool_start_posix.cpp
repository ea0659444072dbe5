/*
 * Resolves the name to a file and runs it directly or else through wine; true means only that a
 * process was started.
 */
#include "platform/qt/tool_start.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <string>

#include "platform/files/file_system.h"
#include "platform/qt/text_conversion.h"

namespace platform {

bool startDetachedProgram(std::string_view folder, std::string_view name, QWidget* /*owner*/) {
  QFileInfo program(toDisplay(resolvePath(folder, name)));
  if (!program.isFile()) {
    return false;
  }
  QString workingFolder = toDisplay(folder);
  // A Windows program can carry the execute bit and still fail to start, so a failed start goes on
  // to wine too.
  if (program.isExecutable() &&
      QProcess::startDetached(program.absoluteFilePath(), {}, workingFolder)) {
    return true;
  }
  QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
  return !wine.isEmpty() &&
         QProcess::startDetached(wine, {program.absoluteFilePath()}, workingFolder);
}

}  // namespace platform
