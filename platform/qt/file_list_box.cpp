#include "platform/qt/file_list_box.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolTip>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/files/file_names.h"
#include "platform/index/folder_index.h"
#include "platform/qt/fixed_row_height_delegate.h"
#include "platform/qt/text_conversion.h"

namespace platform {

// The names of a list, converted for display only when a row is drawn, so that ten thousand
// entries cost no more than views into the folder index's text.
class FileNameModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  const NameList& names() const { return names_; }

  void setNames(NameList names) {
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= names_.size()) {
      return {};
    }
    return toDisplay(names_[static_cast<std::size_t>(index.row())]);
  }

 private:
  NameList names_;
};

namespace {

constexpr int kRowHeight = 13;
const char kDragFormat[] = "application/x-file-list-box-selection";

// The lists alive now, by the token their drags carry: a drop names its source by token, so
// data from a list that is gone, or from another program, is never taken for a list.
std::map<QByteArray, FileListBox*>& listsByToken() {
  static std::map<QByteArray, FileListBox*> lists;
  return lists;
}

// The multi-item drag picture: a few stacked pages.
QPixmap multiItemDragPixmap() {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  for (int page = 2; page >= 0; --page) {
    painter.drawRect(page * 3, 6 - page * 3, 12, 12);
  }
  return pixmap;
}

}  // namespace

FileListBox::FileListBox(std::string folder, std::string mask, QWidget* parent)
    : QListView(parent),
      folder_(std::move(folder)),
      mask_(std::move(mask)),
      model_(new FileNameModel(this)),
      dragToken_(QUuid::createUuid().toByteArray()) {
  listsByToken()[dragToken_] = this;
  setModel(model_);
  setItemDelegate(new FixedRowHeightDelegate(kRowHeight, this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Drags are started and accepted by the rules of this list, not by the view's own.
  setDragEnabled(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { changedSinceClick_ = true; });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { changedSinceClick_ = true; });
}

FileListBox::~FileListBox() {
  listsByToken().erase(dragToken_);
}

void FileListBox::reread() {
  reread(FolderIndex(folder_));
}

void FileListBox::reread(const FolderIndex& scan) {
  fill(scan.list(mask_));
}

void FileListBox::fill(NameList names) {
  replaceEntries(std::move(names));
  emit listChange();
}

void FileListBox::replaceEntries(NameList names) {
  dragArmed_ = false;
  pressSwallowed_ = false;
  leftGesture_ = false;
  model_->setNames(std::move(names));
  lastFocusedRow_ = focusedRow();
  changedSinceClick_ = false;
}

bool FileListBox::follow(const FolderIndex& scan) {
  NameList names = scan.list(mask_);
  if (names == model_->names()) {
    return false;
  }
  // The names before stay alive in this copy while the views below point into them.
  const NameList before = model_->names();
  std::vector<std::string_view> selectedNames;
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    selectedNames.push_back(before[static_cast<std::size_t>(index.row())]);
  }
  int focused = focusedRow();
  std::string_view focusedName = focused >= 0 ? before[static_cast<std::size_t>(focused)] : "";
  QModelIndex top = indexAt(QPoint(0, 0));
  std::string_view topName = top.isValid() ? before[static_cast<std::size_t>(top.row())] : "";
  replaceEntries(std::move(names));
  restoreView(selectedNames, focusedName, topName);
  lastFocusedRow_ = focusedRow();
  changedSinceClick_ = false;
  emit listChange();
  return true;
}

void FileListBox::restoreView(const std::vector<std::string_view>& selectedNames,
                              std::string_view focusedName, std::string_view topName) {
  std::unordered_set<std::string_view> wanted(selectedNames.begin(), selectedNames.end());
  QItemSelection selection;
  int focused = -1;
  int topRow = -1;
  for (int row = 0; row < count(); ++row) {
    std::string_view name = names()[static_cast<std::size_t>(row)];
    if (wanted.count(name) != 0) {
      selection.select(model_->index(row), model_->index(row));
    }
    if (!focusedName.empty() && name == focusedName) {
      focused = row;
    }
    if (!topName.empty() && name == topName) {
      topRow = row;
    }
  }
  selectionModel()->select(selection, QItemSelectionModel::Select);
  if (focused >= 0) {
    setFocusedRow(focused);
  }
  if (topRow >= 0) {
    scrollTo(model_->index(topRow), QAbstractItemView::PositionAtTop);
  }
}

int FileListBox::count() const {
  return model_->rowCount();
}

const NameList& FileListBox::names() const {
  return model_->names();
}

std::vector<bool> FileListBox::selection() const {
  std::vector<bool> flags(names().size(), false);
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    flags[static_cast<std::size_t>(index.row())] = true;
  }
  return flags;
}

bool FileListBox::isSelected(int row) const {
  return selectionModel()->isSelected(model_->index(row));
}

void FileListBox::setSelected(int row, bool selected) {
  selectionModel()->select(model_->index(row),
                           selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// Runs of neighbouring rows become one range each: a thousand new cars listed together are one
// range, not a thousand.
void FileListBox::selectRows(const std::vector<int>& rows) {
  QItemSelection selection;
  for (std::size_t at = 0; at < rows.size();) {
    std::size_t end = at + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
      ++end;
    }
    selection.select(model_->index(rows[at]), model_->index(rows[end - 1]));
    at = end;
  }
  selectionModel()->select(selection, QItemSelectionModel::Select);
}

int FileListBox::focusedRow() const {
  QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void FileListBox::setFocusedRow(int row) {
  selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
}

std::string FileListBox::fileName() const {
  int row = focusedRow();
  if (row < 0 || !isSelected(row)) {
    return {};
  }
  return joinPath(folder_, names()[static_cast<std::size_t>(row)]);
}

void FileListBox::setDragOverHandler(std::function<bool(const FileListBox& source)> handler) {
  dragOverHandler_ = std::move(handler);
}

QMimeData* FileListBox::createDragData() const {
  auto* data = new QMimeData;
  data->setData(kDragFormat, dragToken_);
  return data;
}

FileListBox* FileListBox::dragSourceOf(const QMimeData* data) {
  if (data == nullptr || !data->hasFormat(kDragFormat)) {
    return nullptr;
  }
  auto found = listsByToken().find(data->data(kDragFormat));
  return found == listsByToken().end() ? nullptr : found->second;
}

void FileListBox::raiseClick() {
  changedSinceClick_ = false;
  emit listClick();
  int row = focusedRow();
  if (row != lastFocusedRow_) {
    lastFocusedRow_ = row;
    emit listChange();
  }
}

void FileListBox::armDrag(QPoint at) {
  dragArmed_ = true;
  pressPosition_ = at;
}

// A press on an entry that is already selected (Shift not held, or Shift and Ctrl together)
// takes the whole selection along without changing it, so that several cars can be dragged at
// once. Any other press selects as a list does, and without Shift or Ctrl may start a drag too.
void FileListBox::mousePressEvent(QMouseEvent* event) {
  // Only the left button selects; the others leave the list and a left gesture under way alone.
  if (event->button() != Qt::LeftButton) {
    return;
  }
  dragArmed_ = false;
  pressSwallowed_ = false;
  leftGesture_ = true;
  // What the list's gaining the focus did to the focused entry is no part of this click.
  changedSinceClick_ = false;
  QPoint at = event->position().toPoint();
  QModelIndex index = indexAt(at);
  bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  bool control = event->modifiers().testFlag(Qt::ControlModifier);
  if (index.isValid() && selectionModel()->isSelected(index) && (!shift || control)) {
    setFocus(Qt::MouseFocusReason);
    pressSwallowed_ = true;
    armDrag(at);
    return;
  }
  QListView::mousePressEvent(event);
  // A plain press below the entries changes nothing until its release.
  if (index.isValid() || changedSinceClick_) {
    raiseClick();
  }
  if (!shift && !control) {
    armDrag(at);
  }
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
  if (dragArmed_ && event->buttons().testFlag(Qt::LeftButton)) {
    if ((event->position().toPoint() - pressPosition_).manhattanLength() >=
        QApplication::startDragDistance()) {
      dragArmed_ = false;
      beginSelectionDrag();
    }
    return;
  }
  if (!pressSwallowed_) {
    QListView::mouseMoveEvent(event);
  }
}

// A plain press below the entries leaves the selection to the release, which clears it; a press
// with Shift or Control extends the selection as the mouse moves. Either is a click at the end.
void FileListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !leftGesture_) {
    return;
  }
  leftGesture_ = false;
  dragArmed_ = false;
  if (pressSwallowed_) {
    pressSwallowed_ = false;
    return;
  }
  QListView::mouseReleaseEvent(event);
  if (changedSinceClick_) {
    raiseClick();
  }
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  // The second press of a double-click is a press like the first.
  mousePressEvent(event);
  dragArmed_ = false;
  emit listDblClick();
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
  changedSinceClick_ = false;
  QListView::keyPressEvent(event);
  if (changedSinceClick_) {
    raiseClick();
  }
}

// An entry cut short by the list's width shows its whole name as its tool tip; elsewhere the
// list's own hint shows.
bool FileListBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex index = indexAt(help->pos());
    if (index.isValid() && isElided(index)) {
      QToolTip::showText(help->globalPos(), model_->data(index, Qt::DisplayRole).toString(),
                         viewport(), visualRect(index));
      return true;
    }
  }
  return QListView::viewportEvent(event);
}

bool FileListBox::isElided(const QModelIndex& index) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  int shownWidth = std::min(option.rect.right() + 1, viewport()->width()) - option.rect.left();
  return itemDelegate()->sizeHint(option, index).width() > shownWidth;
}

void FileListBox::beginSelectionDrag() {
  auto* drag = new QDrag(this);
  drag->setMimeData(createDragData());
  drag->setPixmap(multiItemDragPixmap());
  emit dragStarted();
  drag->exec(Qt::MoveAction);
}

bool FileListBox::acceptsDrop(const QMimeData* data) const {
  FileListBox* source = dragSourceOf(data);
  if (source == nullptr) {
    return acceptsFiles(data);
  }
  return dragOverHandler_ && dragOverHandler_(*source);
}

void FileListBox::setFileDropHandler(std::function<bool()> accepts) {
  fileDropHandler_ = std::move(accepts);
}

// Files of this machine only: a link to a web page is no file to install.
bool FileListBox::acceptsFiles(const QMimeData* data) const {
  if (data == nullptr || !data->hasUrls() || !fileDropHandler_) {
    return false;
  }
  const QList<QUrl> urls = data->urls();
  return !urls.isEmpty() &&
         std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }) &&
         fileDropHandler_();
}

void FileListBox::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void FileListBox::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptsDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void FileListBox::dropEvent(QDropEvent* event) {
  if (!acceptsDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (dragSourceOf(event->mimeData()) == nullptr) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
      paths.push_back(fromDisplay(QDir::toNativeSeparators(url.toLocalFile())));
    }
    // A file manager waits for the drop to end; the review and the writing come after it.
    QMetaObject::invokeMethod(
        this, [this, paths] { emit filesDropped(paths); }, Qt::QueuedConnection);
    return;
  }
  // What a drop does may show boxes and re-read both lists: that waits until the drag is over
  // and the source list has left its drag loop.
  QPointer<FileListBox> source = dragSourceOf(event->mimeData());
  QMetaObject::invokeMethod(
      this,
      [this, source] {
        if (source) {
          emit listDragDrop(source);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace platform
