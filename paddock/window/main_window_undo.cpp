// Undo: the window records what each of its actions did (moves, a set applied, an install, a
// removal) where the action happens, and Ctrl+Z or the lists' "Undo ..." takes back the last one;
// what cannot be taken back whole is named in one box.
#include <QAction>

#include "paddock/packs/install_journal.h"
#include "paddock/window/main_window.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/qt/file_list_box.h"
#include "platform/trash/system_trash.h"

namespace paddock {

void TForm1::recordMoves(std::string_view verb, const std::vector<CarRename>& done) {
  std::vector<std::string> cars;
  for (const CarRename& rename : done) {
    cars.push_back(rename.from);
  }
  recordRenames(actionText(verb, cars), done);
}

void TForm1::recordRenames(std::string action, const std::vector<CarRename>& done) {
  journal_.record(renamesEntry(std::move(action), done));
  updateTrashAndUndoActions();
}

// The install's own account of what it wrote, and of the older cars it sent to the trash.
void TForm1::recordInstall(const packs::InstallReport& report) {
  journal_.record(packs::reviewedInstallEntry(CarFolder, report));
  updateTrashAndUndoActions();
}

void TForm1::undoLastAction() {
  undoLastAction(boxes_);
}

// Both windows undo through here: one journal for the program, whichever window acted.
void TForm1::undoLastAction(platform::MessageBoxes& boxes) {
  if (!packDropsAllowed() || !journal_.canUndo()) {
    return;
  }
  UndoReport report = journal_.undoLast(carFolderIndex(), platform::currentTrash());
  updateTrashAndUndoActions();
  updateListsFromCarFolder(Selection::Lost);
  if (!report.notUndone.empty()) {
    boxes.warning(undoFailureText(report));
  }
}

}  // namespace paddock
