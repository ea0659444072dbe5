/*
 * Runs the dialog a FileDialogRequest describes and gives back the chosen paths as bytes. Both
 * choosing methods first look for an installed responder and build a QFileDialog only without one.
 * They share setUpFileDialog, which maps the request to Qt's options and modes.
 */
#include "platform/qt/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "platform/qt/text_conversion.h"

namespace platform {

QString toQtFilter(const std::string& filter) {
  QStringList parts = toDisplay(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes description and pattern in twos: "Cars|*.a;*.b|All|*.*" becomes "Cars (*.a *.b);;All
  // (*.*)". A last description without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' ');
    filters.push_back(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  // Set before the other properties, as Qt asks for this option.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Qt's own dialog offers renaming and deleting files; no car file may be lost through it.
  dialog.setOption(QFileDialog::ReadOnly);
  dialog.setWindowTitle(toDisplay(request.title));
  dialog.setNameFilter(toQtFilter(request.filter));
  dialog.setDirectory(toDisplay(request.folder));
  dialog.setDefaultSuffix(toDisplay(request.defaultExtension));
  if (request.kind == FileDialogKind::Folder) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  } else if (request.kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an Open request looks at mustExist; Folder and Save ignore it.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
}

std::optional<std::string> WidgetFileDialogs::choose(const FileDialogRequest& request) {
  // The responder's answer is passed on as it is, without the separator conversion below.
  if (FileDialogs* responder = ScopedDialogResponder::current()) {
    return responder->choose(request);
  }
  QFileDialog dialog(owner_);
  setUpFileDialog(dialog, request);
  // An accepted dialog with no file counts as cancelled, since front() below needs an entry.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  // Qt spells every path with "/"; the programs show the chosen path in their error boxes,
  // where Windows users read "C:\Games\x.set".
  return fromDisplay(QDir::toNativeSeparators(dialog.selectedFiles().front()));
}

std::vector<std::string> WidgetFileDialogs::chooseSeveral(const FileDialogRequest& request) {
  if (FileDialogs* responder = ScopedDialogResponder::current()) {
    return responder->chooseSeveral(request);
  }
  QFileDialog dialog(owner_);
  setUpFileDialog(dialog, request);
  // Must follow setUpFileDialog, which sets a mode for a single choice and would overwrite this
  // one.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  std::vector<std::string> paths;
  if (dialog.exec() == QDialog::Accepted) {
    for (const QString& file : dialog.selectedFiles()) {
      paths.push_back(fromDisplay(QDir::toNativeSeparators(file)));
    }
  }
  return paths;
}

}  // namespace platform
