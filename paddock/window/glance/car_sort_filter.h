// The order and the filter of the cars-at-a-glance window's views: names as the lists sort
// them, figures as numbers with the cars whose figures are not known last in either direction,
// and the player's filter.
#pragma once

#include <QSortFilterProxyModel>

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

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool sortsByFigure() const;

  CarTableModel* cars_;
  CarFilter filter_;
};

}  // namespace paddock
