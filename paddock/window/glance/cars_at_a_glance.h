// The "Cars at a glance" window: every car of the car folder in both states as tiles or as a
// table, sorted, filtered and moved from there, beside the main window and following it.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "paddock/car_folder.h"
#include "platform/errors/handler_guard.h"
#include "platform/qt/widget_message_boxes.h"

class QAbstractItemView;
class QAction;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace paddock {

class CarSortFilter;
class CarTableModel;
class CarTileDelegate;
class GlanceHost;

inline constexpr std::string_view kGlanceCaption = "Cars at a glance";

class CarsAtAGlance : public QWidget {
  Q_OBJECT

 public:
  // Shows the host's cars; the window follows them from then on through followHost().
  explicit CarsAtAGlance(GlanceHost& host, QWidget* parent = nullptr);
  ~CarsAtAGlance() override;

  // The main window's lists changed: the window shows them a moment later, once however many
  // notifications came, keeping its selection.
  void followHost();
  // Shows the host's cars now.
  void refresh();
  // The main window began or ended a lock (a set in review): the window shows what it allows now.
  void followLocks();

  // The tile sizes the zoom steps through: the pictures' boxes.
  static const std::vector<QSize>& tileSizes();

  // The controls, for tests.
  QListView* tiles() const { return tiles_; }
  QTableView* table() const { return table_; }
  QToolButton* tilesButton() const { return tilesButton_; }
  QToolButton* tableButton() const { return tableButton_; }
  QSlider* zoom() const { return zoom_; }
  QLineEdit* filterField() const { return filter_; }
  QLabel* unknownWords() const { return unknown_; }
  QLabel* readingStatus() const { return reading_; }
  QLabel* countStatus() const { return counts_; }
  QLabel* limitIndicator() const { return limit_; }
  QLabel* lockStatus() const { return lock_; }
  // Why no car goes to the trash while moves are allowed (a set in review); hidden otherwise.
  QLabel* trashLockStatus() const { return trashLock_; }
  QPushButton* activateButton() const { return activate_; }
  QPushButton* deactivateButton() const { return deactivate_; }
  CarTableModel* cars() const { return cars_; }
  CarSortFilter* shown() const { return shown_; }
  // The view the player sees now.
  QAbstractItemView* currentView() const;

  // The names of the selected cars, in the order shown.
  std::vector<std::string> selectedNames() const;

  void activateSelection();
  void deactivateSelection();
  // Every selected car to the other state: the inactive ones activated, then the active ones
  // deactivated.
  void toggleSelection();
  void toggleCar(const QModelIndex& shownIndex);
  // The selected cars, in either state, to the trash with their pictures, and the program's last
  // action taken back, as the main window's lists do them (cars_at_a_glance_trash.cpp).
  void moveSelectionToTrash();
  void undoLastAction();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createViews();
  void wireControls();
  // The views' right-click menu, the Delete key on the views and Ctrl+Z in the window.
  void wireMenuAndKeys();
  void updateMenuEntries();
  void showView(int which);
  void setZoom(int step);
  void applyFilter();
  void updateStatus();
  void updateLock();
  void fitTableColumns();
  // Moves the selected cars of state from, as the main window's button of that state does.
  void moveSelected(CarState from, const std::vector<int>& sourceRows);
  std::vector<int> selectedSourceRows() const;
  void rememberSelection();
  void restoreSelection();

  GlanceHost& host_;
  platform::WidgetMessageBoxes boxes_;
  platform::HandlerGuard guard_;
  CarTableModel* cars_ = nullptr;
  CarSortFilter* shown_ = nullptr;
  CarTileDelegate* tileDelegate_ = nullptr;
  QItemSelectionModel* selection_ = nullptr;
  QToolButton* tilesButton_ = nullptr;
  QToolButton* tableButton_ = nullptr;
  QSlider* zoom_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QLabel* unknown_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QListView* tiles_ = nullptr;
  QTableView* table_ = nullptr;
  QPushButton* activate_ = nullptr;
  QPushButton* deactivate_ = nullptr;
  QLabel* reading_ = nullptr;
  QLabel* counts_ = nullptr;
  QLabel* limit_ = nullptr;
  QLabel* lock_ = nullptr;
  QLabel* trashLock_ = nullptr;
  QAction* activateEntry_ = nullptr;
  QAction* deactivateEntry_ = nullptr;
  QAction* trashEntry_ = nullptr;
  QAction* undoEntry_ = nullptr;
  bool followPending_ = false;
  bool followFiguresPending_ = false;
  bool columnsFitted_ = false;
  // What was selected, focused and at the top of the view when the rows were rebuilt.
  std::vector<std::string> keptSelection_;
  std::string keptCurrent_;
  std::string keptTop_;
};

}  // namespace paddock
