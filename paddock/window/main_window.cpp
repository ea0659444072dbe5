#include "paddock/window/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QShowEvent>
#include <QTimer>
#include <array>
#include <optional>

#include "platform/file_error.h"
#include "platform/file_names.h"
#include "platform/file_system.h"
#include "platform/folder_index.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/fixed_row_height_delegate.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/tool_start.h"

namespace paddock {
namespace {

constexpr int kClientWidth = 656;
constexpr int kClientHeight = 433;
constexpr int kListRowHeight = 13;
// How long the lists wait after the first change notice of the car folder before they follow it:
// a copy of many cars comes as a burst of notices, and one re-read answers them all.
constexpr int kFollowDelayMs = 250;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kAqua(0, 255, 255);

QFont fontOf(const char* family, int pixelSize, bool bold = false, bool italic = false) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont bigBoldFont() {
  return fontOf("MS Sans Serif", 16, true);
}

enum class LabelLook { Plain, Banner, InactiveCount, ActiveCount, Selection, Indicator };

struct LabelEntry {
  QLabel* TForm1::*member;
  QRect geometry;
  const char* caption;
  const char* hint;
  LabelLook look;
};

const char kVersionLine[] = "Version 2.2 Freeware - feedback welcome in the Viper Racing forums";
const char kInactiveHint[] = "Number of cars available, but not activated";
const char kActiveHint[] = "Number of cars activated and available in the game";

// In the order they lie on the window, the later over the earlier.
const std::array<LabelEntry, 8> kLabels{{
    {&TForm1::Label1,
     {40, 8, 577, 25},
     "Paddock - the car management program for Viper Racing",
     "WAVE THE GREEN FLAG!!!",
     LabelLook::Banner},
    {&TForm1::Label2, {112, 32, 441, 17}, kVersionLine, "WAVE THE GREEN FLAG!!!", LabelLook::Plain},
    {&TForm1::Label6, {8, 48, 145, 25}, "Cars", kInactiveHint, LabelLook::InactiveCount},
    {&TForm1::Label3, {8, 72, 145, 25}, "to activate", kInactiveHint, LabelLook::InactiveCount},
    {&TForm1::Label7, {504, 48, 145, 25}, "Cars", kActiveHint, LabelLook::ActiveCount},
    {&TForm1::Label4, {504, 72, 145, 25}, "to deactivate", kActiveHint, LabelLook::ActiveCount},
    {&TForm1::Label5,
     {168, 72, 321, 21},
     "no car selected",
     "filename of last selected car",
     LabelLook::Selection},
    {&TForm1::Label8,
     {496, 320, 9, 17},
     "",
     "Viper can not handle more than 13 car!",
     LabelLook::Indicator},
}};

struct ButtonEntry {
  QPushButton* TForm1::*member;
  QRect geometry;
  const char* caption;
  const char* hint;
  bool offered;  // shown and enabled from the start
};

// In tab order, which is also the order an accelerator shared by two buttons picks them in.
const std::array<ButtonEntry, 10> kButtons{{
    {&TForm1::Button1, {8, 392, 145, 33}, "&Exit", "ends the program", true},
    {&TForm1::Button2,
     {8, 344, 145, 33},
     ">>&Activate>>",
     "Activates the cars selected in the left box",
     true},
    {&TForm1::Button3,
     {504, 344, 145, 33},
     "<<&Deactivate<<",
     "Deactivates the cars selected in the right box",
     true},
    {&TForm1::Button4, {168, 344, 153, 33}, "&Load a set", "Loads a set of cars", true},
    {&TForm1::Button5,
     {344, 344, 145, 33},
     "&Save as set",
     "Saves the cars in the right box as loadable set",
     true},
    {&TForm1::Button6,
     {168, 304, 153, 33},
     "&OK, load!",
     "activates the cars mentioned above",
     false},
    {&TForm1::Button7,
     {344, 304, 145, 33},
     "&Cancel",
     "cancels the loading of above set and returns to normal view",
     false},
    {&TForm1::Button8, {504, 392, 145, 33}, "Deacti&vate all", "Deactivates all cars", true},
    {&TForm1::Button9, {168, 392, 153, 33}, "&Rimwright", "Starts Rimwright", false},
    {&TForm1::Button10, {344, 392, 145, 33}, "&Lapsmith", "Starts Lapsmith", false},
}};

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);  // in every state, so that a disabled control keeps it
  widget->setPalette(palette);
}

void applyLook(QLabel* label, LabelLook look) {
  switch (look) {
    case LabelLook::Plain:
      break;
    case LabelLook::Banner:
      label->setFont(fontOf("Arial", 21, true, true));
      setColour(label, QPalette::Window, kAqua);
      setColour(label, QPalette::WindowText, kRed);
      break;
    case LabelLook::InactiveCount:
      label->setFont(bigBoldFont());
      setColour(label, QPalette::WindowText, kGreen);
      break;
    case LabelLook::ActiveCount:
      label->setFont(bigBoldFont());
      setColour(label, QPalette::WindowText, kRed);
      break;
    case LabelLook::Selection:
      label->setFont(bigBoldFont());
      setColour(label, QPalette::WindowText, QGuiApplication::palette().color(QPalette::Text));
      break;
    case LabelLook::Indicator:
      setColour(label, QPalette::Window, kRed);
      label->setVisible(false);
      label->setEnabled(false);
      break;
  }
}

std::string workingFolderOrEmpty() {
  try {
    return platform::currentFolder();
  } catch (const platform::FileError&) {
    return {};  // the start-up reports it when it records the car folder
  }
}

CarList carListOf(const platform::FileListBox& list) {
  return {list.names(), list.selection()};
}

}  // namespace

TForm1::TForm1(std::string carFolder, QWidget* parent)
    : QWidget(parent),
      boxes_(this),
      folder_(carFolder.empty() ? workingFolderOrEmpty() : std::move(carFolder)) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(platform::toDisplay(kWindowCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(fontOf("MS Sans Serif", 11));
  // Pictures and labels first: the lists and buttons lie over them where they touch.
  createLabels();
  createLists();
  createButtons();
  orderTabs();
  wireEvents();
  readDecimalSeparator();
  FileListBox1->setFocus();
  // The start-up reads the car folder once: the lists, the tools and the conflicts all come
  // from the same scan.
  guarded([&] {
    index_ = std::make_unique<platform::FolderIndex>(folder_);
    FileListBox1->reread(*index_);
    FileListBox2->reread(*index_);
  });
  guarded([this] { FormCreate(); });
  watchCarFolder();
}

TForm1::~TForm1() = default;

void TForm1::createLabels() {
  for (const LabelEntry& entry : kLabels) {
    if (entry.member == &TForm1::Label8) {
      Image1 = new platform::PictureView(this);
      Image1->setGeometry(168, 96, 320, 240);
      Image1->setToolTip(QStringLiteral("Click me for info!"));
    }
    auto* label = new QLabel(QString::fromUtf8(entry.caption), this);
    label->setGeometry(entry.geometry);
    label->setToolTip(QString::fromUtf8(entry.hint));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    applyLook(label, entry.look);
    this->*entry.member = label;
  }
}

void TForm1::createLists() {
  FileListBox1 = new platform::FileListBox(folder_, std::string(maskFor(CarState::Inactive)), this);
  FileListBox1->setGeometry(8, 96, 145, 241);
  FileListBox1->setToolTip(QStringLiteral("These cars don't show in the game's hacks screen!"));
  FileListBox2 = new platform::FileListBox(folder_, std::string(maskFor(CarState::Active)), this);
  FileListBox2->setGeometry(504, 96, 145, 241);
  FileListBox2->setToolTip(QStringLiteral("These cars will show in the game's hacks screen"));
}

void TForm1::createButtons() {
  for (const ButtonEntry& entry : kButtons) {
    if (entry.member == &TForm1::Button6) {
      ListBox1 = new QListWidget(this);
      ListBox1->setGeometry(248, 96, 161, 201);
      ListBox1->setToolTip(QStringLiteral("these cars are contained in the set to load"));
      ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
      ListBox1->setItemDelegate(new platform::FixedRowHeightDelegate(kListRowHeight, ListBox1));
      ListBox1->setUniformItemSizes(true);
      ListBox1->setVisible(false);
      ListBox1->setEnabled(false);
    }
    auto* button = new QPushButton(QString::fromUtf8(entry.caption), this);
    button->setGeometry(entry.geometry);
    button->setToolTip(QString::fromUtf8(entry.hint));
    button->setFont(bigBoldFont());
    button->setAutoDefault(false);
    offer(button, entry.offered);
    button->installEventFilter(this);
    this->*entry.member = button;
  }
}

void TForm1::orderTabs() {
  const std::array<QWidget*, 13> order{FileListBox1, FileListBox2, Button1,  Button2, Button3,
                                       Button4,      Button5,      ListBox1, Button6, Button7,
                                       Button8,      Button9,      Button10};
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void TForm1::wireEvents() {
  wire(Button1, &QPushButton::clicked, &TForm1::Button1Click);
  wire(Button2, &QPushButton::clicked, &TForm1::Button2Click);
  wire(Button3, &QPushButton::clicked, &TForm1::Button3Click);
  wire(Button4, &QPushButton::clicked, &TForm1::Button4Click);
  wire(Button5, &QPushButton::clicked, &TForm1::Button5Click);
  wire(Button6, &QPushButton::clicked, &TForm1::Button6Click);
  wire(Button7, &QPushButton::clicked, &TForm1::Button7Click);
  wire(Button8, &QPushButton::clicked, &TForm1::Button8Click);
  wire(Button9, &QPushButton::clicked, &TForm1::Button9Click);
  wire(Button10, &QPushButton::clicked, &TForm1::Button10Click);
  using platform::FileListBox;
  wire(FileListBox1, &FileListBox::listClick, &TForm1::FileListBox1Click);
  wire(FileListBox2, &FileListBox::listClick, &TForm1::FileListBox2Click);
  wire(FileListBox1, &FileListBox::listChange, &TForm1::FileListBox1Change);
  wire(FileListBox2, &FileListBox::listChange, &TForm1::FileListBox2Change);
  wire(FileListBox1, &FileListBox::listDblClick, &TForm1::FileListBox1DblClick);
  wire(FileListBox2, &FileListBox::listDblClick, &TForm1::FileListBox2DblClick);
  wire(FileListBox1, &FileListBox::listDragDrop, &TForm1::FileListBox1DragDrop);
  wire(FileListBox2, &FileListBox::listDragDrop, &TForm1::FileListBox2DragDrop);
  FileListBox1->setDragOverHandler(
      [this](const FileListBox& source) { return FileListBox1DragOver(source); });
  FileListBox2->setDragOverHandler(
      [this](const FileListBox& source) { return FileListBox2DragOver(source); });
  wire(Image1, &platform::PictureView::clicked, &TForm1::Image1Click);
}

// Centred as it is shown, frame included where the platform knows the frame by then.
void TForm1::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    if (QScreen* shownOn = screen()) {
      QRect frame = frameGeometry();
      move(pos() + shownOn->geometry().center() - frame.center());
    }
  }
  QWidget::showEvent(event);
}

// Start-up, after both lists have been read: a step that fails ends the sequence, and the window
// opens all the same.
void TForm1::FormCreate() {
  RecordCarFolder(folder_);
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
    index_ = std::make_unique<platform::FolderIndex>(folder_);
  }
  return *index_;
}

void TForm1::watchCarFolder() {
  followTimer_ = new QTimer(this);
  followTimer_->setSingleShot(true);
  followTimer_->setInterval(kFollowDelayMs);
  connect(followTimer_, &QTimer::timeout, this, [this] { guarded([this] { followCarFolder(); }); });
  folderWatcher_ = new QFileSystemWatcher(this);
  // Started by the first notice and not pushed back by later ones, so that a steady stream of
  // changes is still followed within the delay.
  connect(folderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
    if (!followTimer_->isActive()) {
      followTimer_->start();
    }
  });
  folderWatcher_->addPath(QFile::decodeName(QByteArray::fromStdString(folder_)));
}

void TForm1::followCarFolder() {
  if (!index_ || index_->unchangedSinceRead()) {
    return;
  }
  // The same re-read as after a move; nothing else of the window changes.
  if (index_->reread()) {
    FileListBox1->reread(*index_);
    FileListBox2->reread(*index_);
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

void TForm1::showLabel5(std::string text) {
  Label5->setText(platform::toDisplay(text));
  label5Text_ = std::move(text);
}

void TForm1::showLabel5Alarm(const std::string& text) {
  showLabel5(text);
  setColour(Label5, QPalette::Window, kRed);
}

void TForm1::clearLabel5Alarm() {
  setColour(Label5, QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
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
// for through the whole folder.
void TForm1::showPicture(std::string_view name) {
  std::optional<platform::FolderEntry> known = index_ ? index_->find(name) : std::nullopt;
  Image1->loadPicture(CarFolder, known ? std::string_view(known->name) : name);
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
  if (ActivateSelected(carFolderIndex(), carListOf(*FileListBox1), boxes_) ==
      ListsChanged::Reread) {
    rereadLists();
  }
}

void TForm1::Button3Click() {
  if (DeactivateSelected(carFolderIndex(), carListOf(*FileListBox2), boxes_) ==
      ListsChanged::Reread) {
    rereadLists();
  }
}

void TForm1::Button8Click() {
  if (DeactivateAll(carFolderIndex(), carListOf(*FileListBox2), boxes_) == ListsChanged::Reread) {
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
  startTool(kRimwrightTool, this, boxes_);
}

void TForm1::Button10Click() {
  startTool(kLapsmithTool, this, boxes_);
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
  guarded([&] {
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
      for (const ButtonEntry& entry : kButtons) {
        QPushButton* button = this->*entry.member;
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
