// Undo: the window records what each of its actions did (moves, a set applied, an install, a
// removal) where the action happens, and Ctrl+Z or the lists' "Undo ..." takes back the last one;
// what cannot be taken back whole is named in one box.
#include <QAction>
#include <set>

#include "paddock/packs/pack_install.h"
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

// The install names a car's picture only where no file had that name; it says which it named.
void TForm1::recordInstall(const packs::InstallReport& report) {
  const std::set<std::string> picturesWritten(report.installedPictures.begin(),
                                              report.installedPictures.end());
  std::vector<InstalledCar> installed;
  for (const std::string& car : report.installed) {
    std::string picture = platform::replaceExtension(car, ".jpg");
    installed.push_back({car, picturesWritten.count(picture) != 0 ? picture : std::string()});
  }
  journal_.record(installEntry(CarFolder, installed));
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
