#include "paddock/window/glance/car_sort_filter.h"

#include "paddock/window/glance/car_table_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace paddock {

CarSortFilter::CarSortFilter(CarTableModel* cars, QObject* parent)
    : QSortFilterProxyModel(parent), cars_(cars) {
  // Figures arrive by the thousand: the order and the filter follow them in batches
  // (followFigures), not a row at a time.
  setDynamicSortFilter(false);
  setSourceModel(cars);
}

void CarSortFilter::setCarFilter(CarFilter filter) {
  filter_ = std::move(filter);
  takeSortKeys(sortColumn(), sortOrder());
  invalidateFilter();
}

bool CarSortFilter::sortsByFigure() const {
  return figureOfColumn(static_cast<CarColumn>(sortColumn())).has_value();
}

void CarSortFilter::followFigures() {
  if (filter_.needsFigures()) {
    takeSortKeys(sortColumn(), sortOrder());
    invalidate();
  } else if (sortsByFigure()) {
    sort(sortColumn(), sortOrder());
  }
}

void CarSortFilter::sort(int column, Qt::SortOrder order) {
  takeSortKeys(column, order);
  QSortFilterProxyModel::sort(column, order);
}

// Each car's place in the order shown, found by one sort of plain numbers: Qt's own sort then
// compares two places, not two figures through their indexes.
void CarSortFilter::takeSortKeys(int column, Qt::SortOrder order) {
  std::optional<Figure> figure = figureOfColumn(static_cast<CarColumn>(column));
  sortKeysColumn_ = -1;
  if (!figure) {
    sortKeys_.clear();
    places_.clear();
    return;
  }
  int rows = cars_->rowCount();
  sortKeys_.resize(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    sortKeys_[static_cast<std::size_t>(row)] =
        cars_->figure(row, *figure).value_or(std::numeric_limits<double>::quiet_NaN());
  }
  // Sorted as plain numbers beside their rows: a descending sort by the negated figure, the
  // cars whose figure is not known after all others, and equal figures in the names' order.
  struct Shown {
    bool unknown;
    double key;
    int row;
  };
  bool descending = order == Qt::DescendingOrder;
  std::vector<Shown> shown(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    double figureValue = sortKeys_[static_cast<std::size_t>(row)];
    bool unknown = std::isnan(figureValue);
    shown[static_cast<std::size_t>(row)] = {unknown,
                                            unknown      ? 0.0
                                            : descending ? -figureValue
                                                         : figureValue,
                                            row};
  }
  std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
    if (a.unknown != b.unknown) {
      return b.unknown;
    }
    if (a.key != b.key) {
      return a.key < b.key;
    }
    return a.row < b.row;
  });
  places_.resize(static_cast<std::size_t>(rows));
  for (std::size_t place = 0; place < shown.size(); ++place) {
    places_[static_cast<std::size_t>(shown[place].row)] = static_cast<int>(place);
  }
  sortKeysColumn_ = column;
  sortKeysOrder_ = order;
  sortKeysGeneration_ = cars_->generation();
  sortKeysFiguresRead_ = cars_->figuresReadCount();
}

bool CarSortFilter::sortKeysStand(int column) const {
  return sortKeysColumn_ == column && sortKeysOrder_ == sortOrder() &&
         sortKeysGeneration_ == cars_->generation() &&
         sortKeysFiguresRead_ == cars_->figuresReadCount();
}

// The source rows stand in the order the lists sort names, so names compare by their rows. A
// figure not known (not read yet, or unreadable) goes last whichever way the column sorts.
bool CarSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  int leftRow = left.row();
  int rightRow = right.row();
  switch (static_cast<CarColumn>(left.column())) {
    case CarColumn::Picture:
    case CarColumn::Name:
      return leftRow < rightRow;
    case CarColumn::State:
      if (cars_->state(leftRow) != cars_->state(rightRow)) {
        return cars_->state(leftRow) == CarState::Inactive;
      }
      return leftRow < rightRow;
    default:
      break;
  }
  bool descending = sortOrder() == Qt::DescendingOrder;
  if (!sortKeysStand(left.column())) {
    // Rows or figures came since the places were taken: take them again for this sort.
    const_cast<CarSortFilter*>(this)->takeSortKeys(left.column(), sortOrder());
  }
  int a = places_[static_cast<std::size_t>(leftRow)];
  int b = places_[static_cast<std::size_t>(rightRow)];
  return descending ? b < a : a < b;
}

bool CarSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (filter_.empty()) {
    return true;
  }
  CarFigureValues storage;
  return passesFilter(filter_, cars_->filteredCar(sourceRow, storage));
}

}  // namespace paddock
