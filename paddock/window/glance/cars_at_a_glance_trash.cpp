// The right-click menu of the cars-at-a-glance window's views (the selected cars activated,
// deactivated or moved to the trash, and the last action taken back), with the Delete key on the
// views and Ctrl+Z in the window: all made through the main window as its lists make them, so
// that the same rules, boxes and journal serve both windows.
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <algorithm>

#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/glance/glance_host.h"
#include "paddock/window/menu_entry.h"

namespace paddock {

// The keys are shortcuts of their own, live whatever the menu last showed, as the main window's
// are: Delete on the views only (in the filter field it deletes text), Ctrl+Z anywhere in the
// window but the filter field, which takes it back for its own typing.
void CarsAtAGlance::wireMenuAndKeys() {
  activateEntry_ = new QAction(QStringLiteral("Activate"), this);
  deactivateEntry_ = new QAction(QStringLiteral("Deactivate"), this);
  trashEntry_ = new QAction(entryWithKey(kMoveToTrashEntry, QKeySequence::Delete), this);
  undoEntry_ = new QAction(this);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  connect(activateEntry_, &QAction::triggered, this,
          [this] { guard_([this] { activateSelection(); }); });
  connect(deactivateEntry_, &QAction::triggered, this,
          [this] { guard_([this] { deactivateSelection(); }); });
  auto trash = [this] { guard_([this] { moveSelectionToTrash(); }); };
  auto undo = [this] { guard_([this] { undoLastAction(); }); };
  connect(trashEntry_, &QAction::triggered, this, trash);
  connect(undoEntry_, &QAction::triggered, this, undo);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(tiles_), static_cast<QAbstractItemView*>(table_)}) {
    view->addActions({activateEntry_, deactivateEntry_, separator, trashEntry_, undoEntry_});
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint at) {
      updateMenuEntries();
      QMenu::exec(view->actions(), view->viewport()->mapToGlobal(at), nullptr, view);
    });
    auto* deleteKey = new QShortcut(QKeySequence::Delete, view);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, trash);
  }
  auto* undoKey = new QShortcut(QKeySequence::Undo, this);
  connect(undoKey, &QShortcut::activated, this, undo);
  updateMenuEntries();
}

// An entry with nothing to do on the selection, or refused by the main window's locks, is
// offered greyed; the undo entry names what it would take back now, whichever window did it.
void CarsAtAGlance::updateMenuEntries() {
  std::vector<int> rows = selectedSourceRows();
  auto anyIn = [&](CarState state) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](int row) { return cars_->state(row) == state; });
  };
  bool movesAllowed = host_.glanceMovesLocked().empty();
  activateEntry_->setEnabled(movesAllowed && anyIn(CarState::Inactive));
  deactivateEntry_->setEnabled(movesAllowed && anyIn(CarState::Active));
  trashEntry_->setEnabled(host_.glanceRemovalLocked().empty() && !rows.empty());
  undoEntry_->setText(entryWithKey(host_.glanceUndoText(), QKeySequence::Undo));
  undoEntry_->setEnabled(host_.glanceCanUndo());
}

// Both states at once: what the player selected here goes, whichever list it is in.
void CarsAtAGlance::moveSelectionToTrash() {
  if (!host_.glanceRemovalLocked().empty()) {
    updateLock();
    return;
  }
  host_.glanceMoveToTrash(selectedNames(), boxes_);
}

void CarsAtAGlance::undoLastAction() {
  if (!host_.glanceCanUndo()) {
    updateLock();
    return;
  }
  host_.glanceUndo(boxes_);
}

}  // namespace paddock
