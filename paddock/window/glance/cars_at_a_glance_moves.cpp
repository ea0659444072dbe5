// The moves of the cars-at-a-glance window, made through the main window as its buttons make
// them, and the selection kept across a rebuild of the rows.
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QListView>
#include <QTableView>
#include <algorithm>

#include "paddock/window/glance/car_sort_filter.h"
#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/glance/glance_host.h"

namespace paddock {

std::vector<int> CarsAtAGlance::selectedSourceRows() const {
  std::vector<int> rows;
  for (const QModelIndex& shownRow : selection_->selectedRows()) {
    rows.push_back(shown_->mapToSource(shownRow).row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<std::string> CarsAtAGlance::selectedNames() const {
  std::vector<std::string> names;
  for (int row : selectedSourceRows()) {
    names.emplace_back(cars_->name(row));
  }
  return names;
}

// The main window's rule decides: with no car of that state among the rows it warns that one
// must be selected first, as its button does.
void CarsAtAGlance::moveSelected(CarState from, const std::vector<int>& sourceRows) {
  if (!host_.glanceMovesLocked().empty()) {
    updateLock();
    return;
  }
  std::vector<std::string> names;
  for (int row : sourceRows) {
    if (cars_->state(row) == from) {
      names.emplace_back(cars_->name(row));
    }
  }
  host_.glanceMove(from, names, boxes_);
}

void CarsAtAGlance::activateSelection() {
  moveSelected(CarState::Inactive, selectedSourceRows());
}

void CarsAtAGlance::deactivateSelection() {
  moveSelected(CarState::Active, selectedSourceRows());
}

void CarsAtAGlance::toggleSelection() {
  std::vector<int> rows = selectedSourceRows();
  bool anyInactive = std::any_of(rows.begin(), rows.end(), [this](int row) {
    return cars_->state(row) == CarState::Inactive;
  });
  bool anyActive = std::any_of(rows.begin(), rows.end(),
                               [this](int row) { return cars_->state(row) == CarState::Active; });
  // Names, not rows: the first move re-reads the lists, and the rows with them.
  std::vector<std::string> active;
  for (int row : rows) {
    if (cars_->state(row) == CarState::Active) {
      active.emplace_back(cars_->name(row));
    }
  }
  if (anyInactive || !anyActive) {
    moveSelected(CarState::Inactive, rows);
  }
  if (anyActive) {
    if (!host_.glanceMovesLocked().empty()) {
      return;
    }
    host_.glanceMove(CarState::Active, active, boxes_);
  }
}

void CarsAtAGlance::toggleCar(const QModelIndex& shownIndex) {
  if (!shownIndex.isValid()) {
    return;
  }
  int row = shown_->mapToSource(shownIndex).row();
  moveSelected(cars_->state(row), {row});
}

void CarsAtAGlance::rememberSelection() {
  keptSelection_ = selectedNames();
  QModelIndex current = selection_->currentIndex();
  keptCurrent_ = current.isValid() ? std::string(cars_->name(shown_->mapToSource(current).row()))
                                   : std::string();
  QModelIndex top = currentView()->indexAt(QPoint(4, 4));
  keptTop_ =
      top.isValid() ? std::string(cars_->name(shown_->mapToSource(top).row())) : std::string();
}

// After the rows were rebuilt: the same cars selected, focused and in view, where they are still
// there.
void CarsAtAGlance::restoreSelection() {
  auto shownRowOf = [this](const std::string& name) {
    int row = cars_->rowOf(name);
    return row < 0 ? -1 : shown_->mapFromSource(cars_->index(row, 0)).row();
  };
  std::vector<int> rows;
  for (const std::string& name : keptSelection_) {
    if (int row = shownRowOf(name); row >= 0) {
      rows.push_back(row);
    }
  }
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t end = i;
    while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) {
      ++end;
    }
    selection.select(shown_->index(rows[i], 0), shown_->index(rows[end], kCarColumnCount - 1));
    i = end + 1;
  }
  if (!selection.isEmpty()) {
    selection_->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  if (int row = keptCurrent_.empty() ? -1 : shownRowOf(keptCurrent_); row >= 0) {
    selection_->setCurrentIndex(shown_->index(row, 0), QItemSelectionModel::NoUpdate);
  }
  if (int row = keptTop_.empty() ? -1 : shownRowOf(keptTop_); row >= 0) {
    currentView()->scrollTo(shown_->index(row, 0), QAbstractItemView::PositionAtTop);
  }
  keptSelection_.clear();
}

}  // namespace paddock
