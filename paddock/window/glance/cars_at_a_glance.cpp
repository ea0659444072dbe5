/*
 * Builds and runs a window that shows cars as tiles or as table rows. The car model feeds one
 * sorting and filtering model, and both views share that model and a single selection. The host
 * supplies the cars, the decimal separator and the lock messages: refresh() pulls them, and
 * followHost() puts that off to the event loop. Figures come in later by signals, which update the
 * status line at once and the sorting and filter after a short wait. The constructor makes the
 * controls, wires them and then fills them, as each step uses what the one before has made.
 */
#include "paddock/window/glance/cars_at_a_glance.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "paddock/car_filter.h"
#include "paddock/window/glance/car_sort_filter.h"
#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/car_tile_delegate.h"
#include "paddock/window/glance/glance_host.h"
#include "paddock/window/main_window.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

// Sorting and filtering follow newly read figures at most this often, so that rows do not jump
// with every batch.
constexpr int kFollowFiguresMs = 300;
// An index into tileSizes(): step 2 is 160 by 120, the box that the model and the tile delegate
// also start with.
constexpr int kStartZoom = 2;
// The tile delegate draws the states in these same two colours from its own constants; keep them
// equal.
const QColor kInactiveColour(0, 128, 0);
const QColor kActiveColour(255, 0, 0);
const QColor kAlarmRed(255, 0, 0);
const QColor kUnknownField(255, 220, 220);

QString display(std::string_view text) {
  return platform::toDisplay(text);
}

// The text is escaped because the label shows rich text. Both values go into one arg() call, which
// fills them in a single pass, so a %1 inside the text would stay as it is.
QString colouredText(const QString& text, const QColor& colour) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>")
      .arg(colour.name(), text.toHtmlEscaped());
}

}  // namespace

// The position in this list is the zoom step, so the sizes must run from small to large. The
// slider's range and the clamp in setZoom() follow the list's length. The list is static, so the
// returned reference stays valid.
const std::vector<QSize>& CarsAtAGlance::tileSizes() {
  static const std::vector<QSize> sizes{{80, 60}, {120, 90}, {160, 120}, {240, 180}, {320, 240}};
  return sizes;
}

// refresh() and setZoom() come after the wiring, so the signals they set off already reach their
// slots. The slider starts at 0, so setZoom(kStartZoom) moves it and does its work through
// valueChanged. The filter on the parent goes in last, because eventFilter() uses the views.
CarsAtAGlance::CarsAtAGlance(GlanceHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), boxes_(this), guard_(kProgramTitle, boxes_) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(display(kGlanceCaption));
  createControls();
  wireControls();
  wireMenuAndKeys();
  cars_->setDecimalSeparator(host_.glanceDecimalSeparator());
  refresh();
  setZoom(kStartZoom);
  resize(1000, 640);
  // Closing the main window ends the program, with this window open or not.
  if (parent != nullptr) {
    parent->installEventFilter(this);
  }
}

// The model is a child of this window and is destroyed only after this body, so it can still be
// called here. This also covers a window that is destroyed without a close event.
CarsAtAGlance::~CarsAtAGlance() {
  cars_->stopReading();
}

// The two models come first because createViews() hangs the views on them, and createViews() must
// run before the layout takes in views_.
void CarsAtAGlance::createControls() {
  cars_ = new CarTableModel(this);
  shown_ = new CarSortFilter(cars_, this);
  shown_->sort(static_cast<int>(CarColumn::Name), Qt::AscendingOrder);

  tilesButton_ = new QToolButton(this);
  tilesButton_->setText(QStringLiteral("&Tiles"));
  tilesButton_->setToolTip(QStringLiteral("Every car as a tile with its picture"));
  tableButton_ = new QToolButton(this);
  tableButton_->setText(QStringLiteral("Ta&ble"));
  tableButton_->setToolTip(QStringLiteral("Every car as a row of its figures"));
  for (QToolButton* button : {tilesButton_, tableButton_}) {
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  // The ids 0 and 1 are also the page numbers in views_; showView() and currentView() rely on 0
  // being the tiles. idClicked comes from clicks and not from setChecked(), so showView() can
  // check a button without calling itself.
  auto* viewChoice = new QButtonGroup(this);
  viewChoice->setExclusive(true);
  viewChoice->addButton(tilesButton_, 0);
  viewChoice->addButton(tableButton_, 1);
  connect(viewChoice, &QButtonGroup::idClicked, this, [this](int which) { showView(which); });

  auto* zoomLabel = new QLabel(QStringLiteral("Size:"), this);
  zoom_ = new QSlider(Qt::Horizontal, this);
  // Five sizes give the steps 0 to 4.
  zoom_->setRange(0, static_cast<int>(tileSizes().size()) - 1);
  zoom_->setPageStep(1);
  zoom_->setTickPosition(QSlider::TicksBelow);
  zoom_->setFixedWidth(120);
  zoom_->setToolTip(
      QStringLiteral("The size of the tiles (also Ctrl with the mouse wheel, Ctrl++ and Ctrl+-)"));
  zoomLabel->setBuddy(zoom_);

  filter_ = new QLineEdit(this);
  filter_->setClearButtonEnabled(true);
  filter_->setPlaceholderText(QStringLiteral("Filter: part of a name, or hp>400 lb<3000 inactive"));
  filter_->setToolTip(QString::fromStdString(carFilterHelp()));
  unknown_ = new QLabel(this);
  unknown_->setStyleSheet(QStringLiteral("color: #c00000"));
  unknown_->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(tilesButton_);
  top->addWidget(tableButton_);
  top->addSpacing(12);
  top->addWidget(zoomLabel);
  top->addWidget(zoom_);
  top->addSpacing(12);
  top->addWidget(filter_, 1);
  top->addWidget(unknown_);

  createViews();

  activate_ = new QPushButton(QStringLiteral("&Activate"), this);
  activate_->setToolTip(QStringLiteral("Activates the selected inactive cars"));
  deactivate_ = new QPushButton(QStringLiteral("&Deactivate"), this);
  deactivate_->setToolTip(QStringLiteral("Deactivates the selected active cars"));
  lock_ = new QLabel(this);
  // A label leaves its background unpainted by default; without this the red of the palette would
  // not show.
  lock_->setAutoFillBackground(true);
  QPalette lockPalette = lock_->palette();
  lockPalette.setColor(QPalette::Window, kAlarmRed);
  lockPalette.setColor(QPalette::WindowText, Qt::white);
  lock_->setPalette(lockPalette);
  lock_->setWordWrap(true);
  lock_->setMargin(3);
  lock_->hide();
  trashLock_ = new QLabel(this);
  trashLock_->setWordWrap(true);
  trashLock_->hide();
  auto* moves = new QHBoxLayout;
  moves->addWidget(activate_);
  moves->addWidget(deactivate_);
  moves->addWidget(lock_, 1);
  moves->addWidget(trashLock_, 1);
  moves->addStretch();

  reading_ = new QLabel(this);
  counts_ = new QLabel(this);
  counts_->setTextFormat(Qt::RichText);
  limit_ = new QLabel(this);
  limit_->setFixedSize(9, 17);
  limit_->setAutoFillBackground(true);
  QPalette limitPalette = limit_->palette();
  limitPalette.setColor(QPalette::Window, kAlarmRed);
  limit_->setPalette(limitPalette);
  limit_->setToolTip(host_.glanceLimitHint());
  limit_->hide();
  auto* status = new QHBoxLayout;
  status->addWidget(reading_, 1);
  status->addWidget(counts_);
  status->addWidget(limit_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(views_, 1);
  layout->addLayout(moves);
  layout->addLayout(status);
}

void CarsAtAGlance::createViews() {
  views_ = new QStackedWidget(this);
  // setItemDelegate() does not take ownership, so the delegate gets the window as its parent. The
  // table keeps its standard delegate.
  tileDelegate_ = new CarTileDelegate(this);

  tiles_ = new QListView(views_);
  // A list of uniform items flowing left to right lays out 100,000 tiles without keeping a
  // rectangle for each, as the icon mode would.
  tiles_->setViewMode(QListView::ListMode);
  tiles_->setFlow(QListView::LeftToRight);
  tiles_->setWrapping(true);
  tiles_->setResizeMode(QListView::Adjust);
  tiles_->setUniformItemSizes(true);
  tiles_->setLayoutMode(QListView::SinglePass);
  tiles_->setItemDelegate(tileDelegate_);
  tiles_->setModel(shown_);
  // The tile delegate is therefore given indexes of the picture column and looks up the name
  // column itself.
  tiles_->setModelColumn(static_cast<int>(CarColumn::Picture));
  tiles_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  table_ = new QTableView(views_);
  table_->setModel(shown_);
  // Switching sorting on sorts at once by whatever the header's indicator holds, so the indicator
  // is set to the name right after. Both views show the same sorted model, so a click on a table
  // header reorders the tiles too.
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setSortIndicator(static_cast<int>(CarColumn::Name),
                                               Qt::AscendingOrder);
  table_->verticalHeader()->hide();
  // Fixed rows spare the table from measuring each car: every row is 36 + 4 = 40 pixels high.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(CarTableModel::tablePictureSize().height() + 4);
  table_->setIconSize(CarTableModel::tablePictureSize());
  table_->setWordWrap(false);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(true);
  table_->horizontalHeader()->setHighlightSections(false);
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->setColumnWidth(static_cast<int>(CarColumn::Picture),
                         CarTableModel::tablePictureSize().width() + 12);
  table_->setColumnWidth(static_cast<int>(CarColumn::Name), 220);
  table_->setColumnWidth(static_cast<int>(CarColumn::State), 70);
  // The figure columns run from Weight to the last one; CarColumn has to keep them together at its
  // end, as the test of the sort column in wireControls() also counts on it.
  for (int column = static_cast<int>(CarColumn::Weight); column < kCarColumnCount; ++column) {
    table_->setColumnWidth(column, column == static_cast<int>(CarColumn::Torque) ? 100 : 84);
  }

  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(tiles_), static_cast<QAbstractItemView*>(table_)}) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keys arrive at the view itself, the wheel and mouse at its viewport, so both are watched.
    // Both views must exist before the first filter is installed, because eventFilter() compares
    // against each of them.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }
  // One selection for both views: switching views keeps what the player chose.
  selection_ = tiles_->selectionModel();
  // A view does not delete the selection model it is made to give up, so the table's own one is
  // deleted here, after it has been replaced. Sharing works because both views show the same
  // model, shown_.
  QItemSelectionModel* tableSelection = table_->selectionModel();
  table_->setSelectionModel(selection_);
  delete tableSelection;
  views_->addWidget(tiles_);
  views_->addWidget(table_);
  // This only marks the button. The stack already shows the tiles, as the first page added becomes
  // the current one.
  tilesButton_->setChecked(true);
}

void CarsAtAGlance::wireControls() {
  connect(zoom_, &QSlider::valueChanged, this, [this](int step) { setZoom(step); });
  connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
  connect(activate_, &QPushButton::clicked, this,
          [this] { guard_([this] { activateSelection(); }); });
  connect(deactivate_, &QPushButton::clicked, this,
          [this] { guard_([this] { deactivateSelection(); }); });
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(tiles_), static_cast<QAbstractItemView*>(table_)}) {
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { guard_([&] { toggleCar(at); }); });
  }
  // The counts follow each batch, but sorting and filtering run again only if they depend on
  // figures. The pending flag folds batches together: with batches at 0, 100 and 250 ms, one timer
  // started by the first fires at about 300 ms and takes in all three.
  connect(cars_, &CarTableModel::figuresArrived, this, [this] {
    updateStatus();
    if (!followFiguresPending_ && (shown_->carFilter().needsFigures() ||
                                   shown_->sortColumn() >= static_cast<int>(CarColumn::Weight))) {
      followFiguresPending_ = true;
      QTimer::singleShot(kFollowFiguresMs, this, [this] {
        followFiguresPending_ = false;
        shown_->followFigures();
        updateStatus();
      });
    }
  });
  // After the last batch nothing more will move, so the rows are put in order without the wait,
  // and the columns can be measured against real figures.
  connect(cars_, &CarTableModel::figuresComplete, this, [this] {
    shown_->followFigures();
    updateStatus();
    fitTableColumns();
  });
  // A reset empties the selection model, so the selection is noted before and put back after. The
  // views connected to the model earlier, in createViews(), and slots run in the order of
  // connection, so the restoring comes after their clearing.
  connect(shown_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { rememberSelection(); });
  connect(shown_, &QAbstractItemModel::modelReset, this, [this] { restoreSelection(); });
  // These three keep the shown count right when the filter lets rows in or out without a reset.
  connect(shown_, &QAbstractItemModel::rowsInserted, this, [this] { updateStatus(); });
  connect(shown_, &QAbstractItemModel::rowsRemoved, this, [this] { updateStatus(); });
  connect(shown_, &QAbstractItemModel::layoutChanged, this, [this] { updateStatus(); });
  auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
  connect(zoomIn, &QShortcut::activated, this, [this] { setZoom(zoom_->value() + 1); });
  auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
  connect(zoomOut, &QShortcut::activated, this, [this] { setZoom(zoom_->value() - 1); });
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

QAbstractItemView* CarsAtAGlance::currentView() const {
  return views_->currentIndex() == 0 ? static_cast<QAbstractItemView*>(tiles_)
                                     : static_cast<QAbstractItemView*>(table_);
}

// The shared selection also carries the current car over, so the view that comes up is scrolled to
// the car the player was at. The size slider has a use only for the tiles and is disabled with the
// table.
void CarsAtAGlance::showView(int which) {
  QModelIndex current = selection_->currentIndex();
  views_->setCurrentIndex(which);
  (which == 0 ? tilesButton_ : tableButton_)->setChecked(true);
  zoom_->setEnabled(which == 0);
  if (current.isValid()) {
    currentView()->scrollTo(current);
  }
  currentView()->setFocus();
}

// The slider holds the step, and every way of zooming ends here. A new step is first handed to the
// slider, whose valueChanged calls this again with both values equal, and that second call does
// the work. Past an end the step is clamped: at 4, zooming in asks for 5, gets 4 and sets the same
// size again.
void CarsAtAGlance::setZoom(int step) {
  step = std::clamp(step, 0, static_cast<int>(tileSizes().size()) - 1);
  if (zoom_->value() != step) {
    zoom_->setValue(step);  // comes back here
    return;
  }
  QSize box = tileSizes()[static_cast<std::size_t>(step)];
  // The delegate needs the new box before tileSize() is asked for the grid below. The model gets
  // the same box, so that pictures are decoded at the size they are drawn.
  tileDelegate_->setPictureBox(box);
  cars_->setTilePictureSize(box);
  // A new grid lays the tiles out anew at their new size.
  tiles_->setGridSize(tileDelegate_->tileSize(tiles_->font()));
  QModelIndex current = selection_->currentIndex();
  if (current.isValid()) {
    tiles_->scrollTo(current);
  }
}

// Words the parser did not know are shown beside the field and tint it, but the filter is applied
// all the same. They must be read before the filter is moved into shown_.
void CarsAtAGlance::applyFilter() {
  CarFilter filter =
      parseCarFilter(platform::fromDisplay(filter_->text()), host_.glanceDecimalSeparator());
  QPalette palette = filter_->palette();
  if (filter.unknownWords.empty()) {
    unknown_->hide();
    palette.setColor(QPalette::Base, QApplication::palette(filter_).color(QPalette::Base));
  } else {
    unknown_->setText(display(unknownWordsText(filter.unknownWords)));
    unknown_->show();
    palette.setColor(QPalette::Base, kUnknownField);
  }
  filter_->setPalette(palette);
  shown_->setCarFilter(std::move(filter));
  updateStatus();
}

// Several calls before the event loop runs again lead to one refresh: the first sets the flag and
// starts the timer, the others find it set and return. The flag is cleared before refresh(), so a
// call made during it starts another round instead of being lost.
void CarsAtAGlance::followHost() {
  if (std::exchange(followPending_, true)) {
    return;
  }
  QTimer::singleShot(0, this, [this] {
    followPending_ = false;
    guard_([this] { refresh(); });
  });
}

// The locks and the status line come last because the counts are taken from the rows that
// showCars() has just set.
void CarsAtAGlance::refresh() {
  cars_->setDecimalSeparator(host_.glanceDecimalSeparator());
  cars_->showCars(host_.glanceIndex(), host_.glanceCars(CarState::Inactive),
                  host_.glanceCars(CarState::Active));
  updateLock();
  updateStatus();
}

// Once the figures are there, each column as wide as what it shows in view: no figure cut short.
void CarsAtAGlance::fitTableColumns() {
  // Done once in the window's life, so a later reading does not undo widths the player has set
  // since.
  if (std::exchange(columnsFitted_, true)) {
    return;
  }
  for (int column = static_cast<int>(CarColumn::Name); column < kCarColumnCount; ++column) {
    // The old width is the least one: from 84, contents of 90 give 98, while contents of 60 leave
    // 84. The loop starts at the name, as the picture column has a set width.
    int before = table_->columnWidth(column);
    table_->resizeColumnToContents(column);
    table_->setColumnWidth(column, std::max(before, table_->columnWidth(column) + 8));
  }
}

// An empty message means not locked. A lock on moves disables both buttons and shows its own
// label; the removal message gives way to it, so at most one of the two labels is seen.
void CarsAtAGlance::updateLock() {
  std::string locked = host_.glanceMovesLocked();
  lock_->setText(display(locked));
  lock_->setVisible(!locked.empty());
  activate_->setEnabled(locked.empty());
  deactivate_->setEnabled(locked.empty());
  // A set in review stops removals and undo but not moves: said on its own, beside the buttons
  // that still work.
  std::string removalLocked = host_.glanceRemovalLocked();
  trashLock_->setText(display(removalLocked));
  trashLock_->setVisible(locked.empty() && !removalLocked.empty());
}

// Unlike followHost(), this runs at once and leaves the cars alone.
void CarsAtAGlance::followLocks() {
  updateLock();
}

// Safe to call as often as wanted, since it derives everything anew from the two models. An empty
// folder reads as complete, 0 of 0. The inactive cars are what the active ones leave of all: 500
// cars with 120 active give 380. The subtraction is unsigned, so the active count must come from
// the same rows.
void CarsAtAGlance::updateStatus() {
  std::size_t all = static_cast<std::size_t>(cars_->rowCount());
  std::size_t read = cars_->figuresReadCount();
  QString reading = QStringLiteral("Reading figures: %1 of %2").arg(read).arg(all);
  if (read == all) {
    reading = QStringLiteral("Figures read: %1 of %2").arg(read).arg(all);
  }
  auto shownCount = static_cast<std::size_t>(shown_->rowCount());
  // The shown count is added only when the filter hides something.
  if (shownCount != all) {
    reading += QStringLiteral("   Shown: %1 of %2 cars").arg(shownCount).arg(all);
  }
  reading_->setText(reading);
  std::size_t active = cars_->activeCount();
  counts_->setText(
      colouredText(QStringLiteral("Inactive: ") + display(CountCaption(all - active)),
                   kInactiveColour) +
      QStringLiteral("&nbsp;&nbsp;&nbsp;") +
      colouredText(QStringLiteral("Active: ") + display(CountCaption(active)), kActiveColour));
  limit_->setVisible(LimitReached(active));
}

// The window deletes itself on closing, but not before control is back in the event loop; stopping
// here drops the outstanding readings already now.
void CarsAtAGlance::closeEvent(QCloseEvent* event) {
  cars_->stopReading();
  event->accept();
}

void CarsAtAGlance::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    // The main window reads the new separator from the same event; asked once it has.
    QTimer::singleShot(0, this,
                       [this] { cars_->setDecimalSeparator(host_.glanceDecimalSeparator()); });
  }
  QWidget::changeEvent(event);
}

bool CarsAtAGlance::eventFilter(QObject* watched, QEvent* event) {
  // The main window closed, not minimised (which the window system reports as a hide of its own).
  if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) {
    // The event is passed on, as the main window still has to handle its own hiding.
    close();
    return false;
  }
  if (event->type() == QEvent::Wheel && watched == tiles_->viewport()) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
      // Each wheel event moves one step, whatever its size; a purely sideways turn has a delta of
      // 0 and changes nothing. With Ctrl held the event is consumed either way, so the list does
      // not scroll as well.
      int delta = wheel->angleDelta().y();
      if (delta != 0) {
        setZoom(zoom_->value() + (delta > 0 ? 1 : -1));
      }
      return true;
    }
  }
  // Returning true keeps the double click from the view, which would otherwise emit doubleClicked
  // and toggle the same car a second time, straight back.
  if (event->type() == QEvent::MouseButtonDblClick &&
      (watched == tiles_->viewport() || watched == table_->viewport())) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QAbstractItemView* view = watched == tiles_->viewport()
                                  ? static_cast<QAbstractItemView*>(tiles_)
                                  : static_cast<QAbstractItemView*>(table_);
    QModelIndex at = view->indexAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && at.isValid()) {
      guard_([&] { toggleCar(at); });
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == tiles_ || watched == table_)) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier, which is masked out so that it counts as a
    // plain Enter. With Ctrl, Shift or Alt held the key goes on to the view.
    Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && held == Qt::NoModifier) {
      guard_([this] { toggleSelection(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace paddock
