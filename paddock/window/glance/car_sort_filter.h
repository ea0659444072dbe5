// The order and the filter of the cars-at-a-glance window's views: names as the lists sort
// them, figures as numbers with the cars whose figures are not known last in either direction,
// and the player's filter.
#pragma once

#include <QSortFilterProxyModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "paddock/car_filter.h"

namespace paddock {

class CarTableModel;

class CarSortFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit CarSortFilter(CarTableModel* cars, QObject* parent = nullptr);

  void setCarFilter(CarFilter filter);
  const CarFilter& carFilter() const { return filter_; }

  // Sorts and filters again where newly read figures may change the outcome.
  void followFigures();

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool sortsByFigure() const;
  // The figure of the column of every car, taken once before a sort: a sort of 100,000 cars
  // compares them two million times.
  void takeSortKeys(int column, Qt::SortOrder order);
  bool sortKeysStand(int column) const;

  CarTableModel* cars_;
  CarFilter filter_;
  std::vector<double> sortKeys_;  // NaN where the figure is not known
  std::vector<int> places_;       // each car's place in the order shown
  int sortKeysColumn_ = -1;
  Qt::SortOrder sortKeysOrder_ = Qt::AscendingOrder;
  // The rows and figures the keys were taken from: other rows or more figures since, and the
  // keys no longer stand for them.
  std::uint64_t sortKeysGeneration_ = 0;
  std::size_t sortKeysFiguresRead_ = 0;
};

}  // namespace paddock
