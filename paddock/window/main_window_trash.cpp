// Cars to the system's trash: "Move to trash" in both lists' menu and the Delete key on a list
// move the list's selected cars, each with its picture, to the trash; the lists follow at once,
// one box names every car that stayed and why, and the summary says what went.
#include <QAction>
#include <QKeySequence>
#include <QShortcut>

#include "paddock/car_removal.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/text_conversion.h"
#include "platform/trash/system_trash.h"

namespace paddock {
namespace {

constexpr std::string_view kMoveToTrashEntry = "Move to trash";

// A menu shows what follows a tab in an entry's text as its key.
QString entryWithKey(std::string_view entry, QKeySequence::StandardKey key) {
  return platform::toDisplay(entry) + QLatin1Char('\t') +
         QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

// The keys are shortcuts of their own, live whatever the menu last showed; the menu entries name
// their key beside them. Each list's entry and Delete move that list's selection; Ctrl+Z works
// wherever the focus is in the window.
void TForm1::wireTrashAndUndo() {
  for (platform::FileListBox* list : {FileListBox1, FileListBox2}) {
    auto* trashEntry = new QAction(entryWithKey(kMoveToTrashEntry, QKeySequence::Delete), list);
    list->addAction(trashEntry);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, list);
    deleteKey->setContext(Qt::WidgetShortcut);
    auto removeSelection = [this, list] { guard_([&] { moveToTrash(*list); }); };
    connect(trashEntry, &QAction::triggered, this, removeSelection);
    connect(deleteKey, &QShortcut::activated, this, removeSelection);
  }
  // One entry for both menus.
  undoAction_ = new QAction(this);
  FileListBox1->addAction(undoAction_);
  FileListBox2->addAction(undoAction_);
  auto undo = [this] { guard_([this] { undoLastAction(); }); };
  connect(undoAction_, &QAction::triggered, this, undo);
  auto* undoKey = new QShortcut(QKeySequence::Undo, this);
  connect(undoKey, &QShortcut::activated, this, undo);
  updateTrashAndUndoActions();
}

// The entries are offered as moves are: not in the conflict lock and not while a set is in
// review (the handlers refuse there too, whatever started them).
void TForm1::updateTrashAndUndoActions() {
  undoAction_->setText(entryWithKey(journal_.undoText(), QKeySequence::Undo));
  undoAction_->setEnabled(packDropsAllowed() && journal_.canUndo());
  QString trashText = entryWithKey(kMoveToTrashEntry, QKeySequence::Delete);
  for (platform::FileListBox* list : {FileListBox1, FileListBox2}) {
    for (QAction* action : list->actions()) {
      if (action->text() == trashText) {
        action->setEnabled(packDropsAllowed());
      }
    }
  }
}

void TForm1::moveToTrash(platform::FileListBox& list) {
  if (!packDropsAllowed()) {
    return;
  }
  // The folder as it is now, read again only when it changed since the window read it.
  followCarFolder();
  CarList cars{list.names(), list.selection()};
  if (!cars.anySelected()) {
    boxes_.warning("Select at least one car first!");
    return;
  }
  RemovalReport report =
      RemoveCars(carFolderIndex(), selectedCars(cars), platform::currentTrash(), boxes_);
  journal_.record(removalEntry(report));
  updateTrashAndUndoActions();
  if (report.removed.empty() && report.notRemoved.empty() && report.leftInTrash.empty()) {
    return;
  }
  rereadLists();
  if (std::string failure = removalFailureText(report); !failure.empty()) {
    boxes_.warning(failure);
  }
  if (std::string summary = removalSummaryText(report); !summary.empty()) {
    boxes_.information(summary);
  }
}

}  // namespace paddock
