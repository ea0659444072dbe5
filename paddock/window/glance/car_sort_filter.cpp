#include "paddock/window/glance/car_sort_filter.h"

#include "paddock/window/glance/car_table_model.h"

namespace paddock {
namespace {

std::optional<Figure> figureOfColumn(int column) {
  switch (static_cast<CarColumn>(column)) {
    case CarColumn::Weight:
      return Figure::Weight;
    case CarColumn::Power:
      return Figure::Power;
    case CarColumn::PowerRpm:
      return Figure::PowerRpm;
    case CarColumn::Torque:
      return Figure::Torque;
    case CarColumn::TorqueRpm:
      return Figure::TorqueRpm;
    case CarColumn::PoundsPerHorsepower:
      return Figure::PoundsPerHorsepower;
    default:
      return std::nullopt;
  }
}

}  // namespace

CarSortFilter::CarSortFilter(CarTableModel* cars, QObject* parent)
    : QSortFilterProxyModel(parent), cars_(cars) {
  // Figures arrive by the thousand: the order and the filter follow them in batches
  // (followFigures), not a row at a time.
  setDynamicSortFilter(false);
  setSourceModel(cars);
}

void CarSortFilter::setCarFilter(CarFilter filter) {
  filter_ = std::move(filter);
  invalidateFilter();
}

bool CarSortFilter::sortsByFigure() const {
  return figureOfColumn(sortColumn()).has_value();
}

void CarSortFilter::followFigures() {
  if (filter_.needsFigures()) {
    invalidate();
  } else if (sortsByFigure()) {
    sort(sortColumn(), sortOrder());
  }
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
  Figure figure = *figureOfColumn(left.column());
  std::optional<double> a = cars_->figure(leftRow, figure);
  std::optional<double> b = cars_->figure(rightRow, figure);
  bool descending = sortOrder() == Qt::DescendingOrder;
  if (a.has_value() != b.has_value()) {
    // Qt asks a descending sort with the two swapped.
    return descending ? !a.has_value() : a.has_value();
  }
  if (a && b && *a != *b) {
    return *a < *b;
  }
  // Equal figures keep the names' order in either direction.
  return descending ? rightRow < leftRow : leftRow < rightRow;
}

bool CarSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (filter_.empty()) {
    return true;
  }
  CarFigureValues storage;
  return passesFilter(filter_, cars_->filteredCar(sourceRow, storage));
}

}  // namespace paddock
