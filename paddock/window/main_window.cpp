#include "paddock/window/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <array>
#include <utility>

#include "paddock/placeholder_picture.h"
#include "platform/errors/program_error.h"
#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/index/folder_index.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/text_fit.h"
#include "platform/qt/tool_start.h"
#include "platform/qt/window_scaffold.h"

namespace paddock {
namespace {

const QColor kAlarmRed(255, 0, 0);
// How long the lists wait after the first change notice of the car folder before they follow it:
// a copy of many cars comes as a burst of notices, and one re-read answers them all.
constexpr int kFollowDelayMs = 250;

// The car folder the window works on, as far as it can be known before the start-up: a
// working folder the system cannot give stays empty, and the start-up reports it when it
// records the car folder.
std::string knownCarFolder(std::string carFolder) {
  if (!carFolder.empty()) {
    return carFolder;
  }
  try {
    return platform::currentFolder();
  } catch (const platform::ProgramError&) {
    return {};
  }
}

CarList carListOf(const platform::FileListBox& list) {
  return {list.names(), list.selection()};
}

}  // namespace

TForm1::TForm1(std::string carFolder, QWidget* parent)
    : TForm1(std::move(carFolder), platform::StartUp::AsBuilt, parent) {}

TForm1::TForm1(std::string carFolder, platform::StartUp when, QWidget* parent)
    : QWidget(parent), boxes_(this) {
  // The lists are bound to the car folder as they are made: the one process-wide value holds it
  // from here on, and the window keeps no copy of its own.
  CarFolder = knownCarFolder(std::move(carFolder));
  createControls();
  wireEvents();
  wirePackDrops();
  wireTrashAndUndo();
  readDecimalSeparator();
  FileListBox1->setFocus();
  if (when == platform::StartUp::AsBuilt) {
    startUp();
  }
}

void TForm1::startUp() {
  if (std::exchange(started_, true)) {
    return;
  }
  // The start-up reads the car folder once: the lists, the tools and the conflicts all come
  // from the same scan.
  guard_([&] {
    index_ = std::make_unique<platform::FolderIndex>(CarFolder);
    FileListBox1->reread(*index_);
    FileListBox2->reread(*index_);
  });
  guard_([this] { FormCreate(); });
  watchCarFolder();
}

TForm1::~TForm1() = default;

void TForm1::wireEvents() {
  platform::wire(guard_, Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  platform::wire(guard_, Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  platform::wire(guard_, Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  platform::wire(guard_, Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  platform::wire(guard_, Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  platform::wire(guard_, Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  platform::wire(guard_, Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
  platform::wire(guard_, Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  platform::wire(guard_, Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
  platform::wire(guard_, Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
  using platform::FileListBox;
  platform::wire(guard_, FileListBox1, &FileListBox::listClick, this, &TForm1::FileListBox1Click);
  platform::wire(guard_, FileListBox2, &FileListBox::listClick, this, &TForm1::FileListBox2Click);
  platform::wire(guard_, FileListBox1, &FileListBox::listChange, this, &TForm1::FileListBox1Change);
  platform::wire(guard_, FileListBox2, &FileListBox::listChange, this, &TForm1::FileListBox2Change);
  platform::wire(guard_, FileListBox1, &FileListBox::listDblClick, this,
                 &TForm1::FileListBox1DblClick);
  platform::wire(guard_, FileListBox2, &FileListBox::listDblClick, this,
                 &TForm1::FileListBox2DblClick);
  platform::wire(guard_, FileListBox1, &FileListBox::listDragDrop, this,
                 &TForm1::FileListBox1DragDrop);
  platform::wire(guard_, FileListBox2, &FileListBox::listDragDrop, this,
                 &TForm1::FileListBox2DragDrop);
  FileListBox1->setDragOverHandler(
      [this](const FileListBox& source) { return FileListBox1DragOver(source); });
  FileListBox2->setDragOverHandler(
      [this](const FileListBox& source) { return FileListBox2DragOver(source); });
  platform::wire(guard_, Image1, &platform::PictureView::clicked, this, &TForm1::Image1Click);
}

// Start-up, after both lists have been read: a step that fails ends the sequence, and the window
// opens all the same.
void TForm1::FormCreate() {
  RecordCarFolder(CarFolder);
  showPicture(kPlaceholderPicture);
  showCountCaptions();
  // Without the lists' scan (its failure was reported) the tool and conflict checks read the
  // folder themselves, and a failure there ends the sequence like any step's.
  const platform::FolderIndex& scan = carFolderIndex();
  offerPresentTools(scan);
  for (const Conflict& conflict : FindConflicts(scan, FileListBox1->names())) {
    enterConflictLock(conflict);
  }
}

void TForm1::offerPresentTools(const platform::FolderIndex& scan) {
  if (ToolPresent(scan, kLapsmith)) {
    offer(Button10, true);
  }
  if (ToolPresent(scan, kRimwright)) {
    offer(Button9, true);
  }
}

platform::FolderIndex& TForm1::carFolderIndex() {
  if (!index_) {
    index_ = std::make_unique<platform::FolderIndex>(CarFolder);
  }
  return *index_;
}

void TForm1::watchCarFolder() {
  followTimer_ = new QTimer(this);
  followTimer_->setSingleShot(true);
  followTimer_->setInterval(kFollowDelayMs);
  connect(followTimer_, &QTimer::timeout, this, [this] { guard_([this] { followCarFolder(); }); });
  folderWatcher_ = new QFileSystemWatcher(this);
  // Started by the first notice and not pushed back by later ones, so that a steady stream of
  // changes is still followed within the delay.
  connect(folderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!followTimer_->isActive()) {
      followTimer_->start();
    }
  });
  folderWatcher_->addPath(QFile::decodeName(QByteArray::fromStdString(CarFolder)));
}

void TForm1::followCarFolder() {
  if (!index_ || index_->unchangedSinceRead()) {
    return;
  }
  refreshCarFolderIndex();
}

// The lists keep what the player selected in them; nothing else of the window changes.
void TForm1::refreshCarFolderIndex() {
  platform::FolderIndex& index = carFolderIndex();
  if (index.reread()) {
    FileListBox1->follow(index);
    FileListBox2->follow(index);
  }
}

void TForm1::offer(QWidget* control, bool offered) {
  if (offered) {
    control->setVisible(true);
    control->setEnabled(true);
  } else {
    control->setEnabled(false);
    control->setVisible(false);
  }
}

void TForm1::enterConflictLock(const Conflict& conflict) {
  FileListBox1->setEnabled(false);
  FileListBox2->setEnabled(false);
  showLabel5Alarm(conflictCaption(conflict));
  for (QPushButton* button :
       {Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10}) {
    button->setEnabled(false);
  }
  showPicture(PictureFor(carFolderIndex(), conflict.twin));
  boxes_.warning(conflictWarning(conflict));
}

// A long car name is condensed, and elided in its middle where that is not enough, rather than cut
// at both ends.
void TForm1::showLabel5(std::string text) {
  platform::showFitted(*Label5, label5Font_, platform::toDisplay(text));
  label5Text_ = std::move(text);
}

void TForm1::showLabel5Alarm(const std::string& text) {
  showLabel5(text);
  platform::fillBackground(*Label5, kAlarmRed);
}

// The button face of the window's own colours, which a desktop theme does not change.
void TForm1::clearLabel5Alarm() {
  platform::fillBackground(*Label5, palette().color(QPalette::Button));
}

// The index follows the program's own renames; the read here confirms that the folder holds just
// that, or finds what changed behind the program's back and indexes the folder afresh.
void TForm1::rereadLists() {
  platform::FolderIndex& index = carFolderIndex();
  index.reread();
  FileListBox1->reread(index);
  FileListBox2->reread(index);
}

// Opened in the spelling the index knows, so that a picture spelled in other case is not looked
// for through the whole folder; the placeholder comes with the program where the car folder has
// none.
void TForm1::showPicture(std::string_view name) {
  PictureFile file = pictureFile(index_.get(), CarFolder, name);
  Image1->loadPicture(file.folder, file.name);
}

void TForm1::showCountCaptions() {
  Label6->setText(
      platform::toDisplay(CountCaption(static_cast<std::size_t>(FileListBox1->count()))));
  Label7->setText(
      platform::toDisplay(CountCaption(static_cast<std::size_t>(FileListBox2->count()))));
}

void TForm1::updateLimitIndicator() {
  if (LimitReached(static_cast<std::size_t>(FileListBox2->count()))) {
    Label8->setVisible(true);
    Label8->setEnabled(true);
  } else {
    Label8->setVisible(false);
  }
  Label8->setEnabled(false);
}

void TForm1::previewSelection(const platform::FileListBox& list) {
  std::string name = platform::bareName(list.fileName());
  showPicture(PictureFor(carFolderIndex(), name));
  showLabel5(name);
  showCountCaptions();
}

void TForm1::FileListBox1Click() {
  previewSelection(*FileListBox1);
}

void TForm1::FileListBox2Click() {
  previewSelection(*FileListBox2);
  updateLimitIndicator();
}

void TForm1::FileListBox1Change() {
  showCountCaptions();
}

void TForm1::FileListBox2Change() {
  showCountCaptions();
  updateLimitIndicator();
}

void TForm1::Button1Click() {
  close();
}

void TForm1::Button2Click() {
  std::vector<CarRename> done;
  ListsChanged changed =
      ActivateSelected(carFolderIndex(), carListOf(*FileListBox1), boxes_, &done);
  recordMoves("activating", done);
  if (changed == ListsChanged::Reread) {
    rereadLists();
  }
}

void TForm1::Button3Click() {
  std::vector<CarRename> done;
  ListsChanged changed =
      DeactivateSelected(carFolderIndex(), carListOf(*FileListBox2), boxes_, &done);
  recordMoves("deactivating", done);
  if (changed == ListsChanged::Reread) {
    rereadLists();
  }
}

void TForm1::Button8Click() {
  std::vector<CarRename> done;
  ListsChanged changed = DeactivateAll(carFolderIndex(), carListOf(*FileListBox2), boxes_, &done);
  recordRenames("deactivating all cars", done);
  if (changed == ListsChanged::Reread) {
    rereadLists();
  }
}

namespace {

void startTool(const SiblingTool& tool, QWidget* owner, platform::MessageBoxes& boxes) {
  if (!platform::startDetachedProgram(CarFolder, tool.program, owner)) {
    boxes.warning(std::string(tool.startFailure));
  }
}

}  // namespace

void TForm1::Button9Click() {
  startTool(kRimwright, this, boxes_);
}

void TForm1::Button10Click() {
  startTool(kLapsmith, this, boxes_);
}

void TForm1::FileListBox1DblClick() {
  Button2Click();
}

void TForm1::FileListBox2DblClick() {
  Button3Click();
}

bool TForm1::FileListBox1DragOver(const platform::FileListBox& source) const {
  return &source == FileListBox2;
}

bool TForm1::FileListBox2DragOver(const platform::FileListBox& source) const {
  return &source == FileListBox1;
}

void TForm1::FileListBox1DragDrop() {
  Button3Click();
}

void TForm1::FileListBox2DragDrop() {
  Button2Click();
}

void TForm1::FormCloseQuery(bool& canClose) {
  canClose = !closeNeedsQuestion() ||
             boxes_.confirmation(std::string(kCloseQuestion)) == platform::BoxAnswer::Yes;
}

// Every way of closing comes here: the Exit button, the close box, the system menu and the
// keyboard. A failure in the question keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
  bool canClose = false;
  guard_([&] {
    bool answer = true;
    FormCloseQuery(answer);
    canClose = answer;
  });
  if (canClose) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Two buttons may share an accelerator (Alt+L: "&Load a set" and "&Lapsmith"); the first of
// them in tab order is pressed, where Qt would only move the focus between them.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (shortcut->isAmbiguous()) {
      for (QPushButton* button : buttonsInTabOrder()) {
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == shortcut->key()) {
          button->animateClick();
          return true;
        }
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace paddock
