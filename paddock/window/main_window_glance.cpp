// The main window's side of the "Cars at a glance" window: the entry that opens it (both lists'
// right-click menu, the picture's right-click menu and Ctrl+G), the lists and index it shows,
// and the moves it asks for, made as this window's buttons make them.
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
  ListsChanged changed = from == CarState::Inactive ? ActivateSelected(index, cars, boxes)
                                                    : DeactivateSelected(index, cars, boxes);
  if (changed == ListsChanged::Reread) {
    rereadLists();
  }
}

QString TForm1::glanceLimitHint() const {
  return Label8->toolTip();
}

}  // namespace paddock
