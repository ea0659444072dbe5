// The main window's side of the "Cars at a glance" window: the entry that opens it (both lists'
// right-click menu, the picture's right-click menu and Ctrl+G), the lists and index it shows,
// and the moves, removals and undo it asks for, made as this window makes them and recorded in
// its journal.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <unordered_set>

#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

constexpr std::string_view kGlanceEntry = "Cars at a glance...";
constexpr std::string_view kRemovalLockedInReview =
    "No car goes to the trash and nothing is undone while a car set is in review: \"OK, load!\" "
    "or \"Cancel\" ends the review.";

}  // namespace

void TForm1::wireGlance() {
  auto* open = new QAction(platform::toDisplay(kGlanceEntry), this);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  open->setShortcutContext(Qt::WindowShortcut);
  open->setShortcutVisibleInContextMenu(true);
  // The window's own action, so that Ctrl+G works while the lists are locked too; the lists'
  // menus show it after "Add cars...".
  addAction(open);
  FileListBox1->addAction(open);
  FileListBox2->addAction(open);
  Image1->addAction(open);
  Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(open, &QAction::triggered, this, [this] { guard_([this] { openCarsAtAGlance(); }); });
}

CarsAtAGlance* TForm1::carsAtAGlance() const {
  return static_cast<CarsAtAGlance*>(glance_.data());
}

void TForm1::openCarsAtAGlance() {
  if (!glance_) {
    auto* glance = new CarsAtAGlance(*this, this);
    glance_ = glance;
    // Every re-read and every follow of either list shows in the other window too.
    for (platform::FileListBox* list : {FileListBox1, FileListBox2}) {
      connect(list, &platform::FileListBox::listChange, glance, &CarsAtAGlance::followHost);
    }
  }
  glance_->show();
  glance_->raise();
  glance_->activateWindow();
}

const platform::FolderIndex* TForm1::glanceIndex() const {
  return index_.get();
}

const platform::NameList& TForm1::glanceCars(CarState state) const {
  return (state == CarState::Active ? FileListBox2 : FileListBox1)->names();
}

// The lists move nothing while they are locked for a car found in both states.
std::string TForm1::glanceMovesLocked() const {
  if (FileListBox1->isEnabled() && FileListBox2->isEnabled()) {
    return {};
  }
  if (index_) {
    std::vector<Conflict> conflicts = FindConflicts(*index_, FileListBox1->names());
    if (!conflicts.empty()) {
      const Conflict& conflict = conflicts.back();
      return "Nothing can be moved while a car exists in both states: " + conflict.name + " and " +
             conflict.twin + ". Paddock stays locked until it is started again.";
    }
  }
  return "Nothing can be moved: Paddock is locked for a car that existed in both states.";
}

void TForm1::glanceMove(CarState from, const std::vector<std::string>& names,
                        platform::MessageBoxes& boxes) {
  if (!glanceMovesLocked().empty()) {
    return;
  }
  const platform::FileListBox& list = *(from == CarState::Active ? FileListBox2 : FileListBox1);
  std::unordered_set<std::string_view> wanted(names.begin(), names.end());
  CarList cars{list.names(), std::vector<bool>(list.names().size(), false)};
  for (std::size_t i = 0; i < cars.names.size(); ++i) {
    cars.selected[i] = wanted.count(cars.names[i]) != 0;
  }
  platform::FolderIndex& index = carFolderIndex();
  std::vector<CarRename> done;
  ListsChanged changed = from == CarState::Inactive ? ActivateSelected(index, cars, boxes, &done)
                                                    : DeactivateSelected(index, cars, boxes, &done);
  recordMoves(from == CarState::Inactive ? "activating" : "deactivating", done);
  if (changed == ListsChanged::Reread) {
    updateListsFromCarFolder(Selection::Lost);
  }
}

// As the lists' "Move to trash" and "Undo ..." are offered: not in the conflict lock, and not
// while a set is in review.
std::string TForm1::glanceRemovalLocked() const {
  if (std::string locked = glanceMovesLocked(); !locked.empty()) {
    return locked;
  }
  return packDropsAllowed() ? std::string() : std::string(kRemovalLockedInReview);
}

void TForm1::glanceMoveToTrash(const std::vector<std::string>& names,
                               platform::MessageBoxes& boxes) {
  if (!packDropsAllowed()) {
    return;
  }
  // The folder as it is now, as the lists' own removal reads it.
  updateListsFromCarFolder(Selection::Kept);
  moveCarsToTrash(names, boxes);
}

std::string TForm1::glanceUndoText() const {
  return journal_.undoText();
}

bool TForm1::glanceCanUndo() const {
  return packDropsAllowed() && journal_.canUndo();
}

void TForm1::glanceUndo(platform::MessageBoxes& boxes) {
  undoLastAction(boxes);
}

QString TForm1::glanceLimitHint() const {
  return Label8->toolTip();
}

}  // namespace paddock
