// Cars from downloads: files dropped from a file manager on either car list, or chosen through
// the lists' "Add cars..." menu, are read for review, installed into the state of the list, and
// summed up in one box; the lists are re-read once and show the new cars selected.
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/pack_texts.h"
#include "paddock/packs/reviewed_install.h"
#include "paddock/placeholder_picture.h"
#include "paddock/window/main_window.h"
#include "paddock/window/pack_progress_dialog.h"
#include "paddock/window/pack_review_dialog.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/text_conversion.h"
#include "platform/text/unicode_names.h"
#include "platform/trash/system_trash.h"

namespace paddock {
namespace {

constexpr std::string_view kAddCarsEntry = "Add cars...";
constexpr std::string_view kAddCarsTitle = "Add cars";
constexpr std::string_view kAddCarsFilter =
    "Cars, pictures and car packs|*.car;*.cat;*.jpg;*.zip;*.7z;*.rar;*.tar;*.gz;*.tgz;*.bz2;"
    "*.tbz2;*.xz;*.txz|Car files|*.car;*.cat|Pictures|*.jpg|Car packs|*.zip;*.7z;*.rar;*.tar;"
    "*.gz;*.tgz;*.bz2;*.tbz2;*.xz;*.txz|All files|*";

// Packs come from the browser's downloads; a system without such a folder opens the home.
std::string downloadsFolder() {
  QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  return platform::fromDisplay(
      QDir::toNativeSeparators(downloads.isEmpty() ? QDir::homePath() : downloads));
}

// The texts of a drop are UTF-8; a box shows the bytes the program keeps names in.
std::string boxText(const std::string& utf8) {
  return platform::nameFromUtf8(utf8);
}

}  // namespace

void TForm1::wirePackDrops() {
  // Plain variables, not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& listAndState :
       {std::pair{FileListBox1, CarState::Inactive}, std::pair{FileListBox2, CarState::Active}}) {
    platform::FileListBox* list = listAndState.first;
    CarState state = listAndState.second;
    list->setFileDropHandler([this] { return packDropsAllowed(); });
    connect(
        list, &platform::FileListBox::filesDropped, this,
        [this, state](std::vector<std::string> paths) { guard_([&] { addCars(paths, state); }); });
    auto* addCarsAction = new QAction(platform::toDisplay(kAddCarsEntry), list);
    list->addAction(addCarsAction);
    connect(addCarsAction, &QAction::triggered, this,
            [this, state] { guard_([&] { addCarsFromDialog(state); }); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list, addCarsAction](QPoint at) {
              addCarsAction->setEnabled(packDropsAllowed());
              updateTrashAndUndoActions();
              QMenu::exec(list->actions(), list->viewport()->mapToGlobal(at), nullptr, list);
            });
  }
}

void TForm1::openFiles(const std::vector<std::string>& paths) {
  guard_([&] { addCars(paths, CarState::Inactive); });
}

// The window's placeholder for a car the pack brings no picture of, and the figures' separator.
ReviewLook TForm1::reviewLook() {
  ReviewLook look;
  look.decimalSeparator = decimalSeparator_;
  PictureFile placeholder =
      pictureFile(&carFolderIndex(), CarFolder, std::string(kPlaceholderPicture));
  try {
    look.placeholder = platform::decodeJpegFile(placeholder.folder, placeholder.name);
  } catch (const platform::ProgramError&) {
    // No placeholder to be had: such rows stay without a picture.
  }
  return look;
}

// As the lists are: not in the conflict lock, and not while a set is in review.
bool TForm1::packDropsAllowed() const {
  return FileListBox1->isEnabled() && FileListBox2->isEnabled() && !ListBox1->isVisible();
}

void TForm1::addCarsFromDialog(CarState state) {
  if (!packDropsAllowed()) {
    return;
  }
  std::vector<std::string> paths = platform::WidgetFileDialogs(this).chooseSeveral(
      {platform::FileDialogKind::Open, std::string(kAddCarsTitle), std::string(kAddCarsFilter), "",
       true, downloadsFolder()});
  if (!paths.empty()) {
    addCars(paths, state);
  }
}

void TForm1::addCars(const std::vector<std::string>& paths, CarState state) {
  if (!packDropsAllowed()) {
    return;
  }
  std::optional<QScopedValueRollback<bool>> deferFollow(std::in_place, followDeferred_, true);
  // The folder as it is now, read again only when it changed since the window last read it (an
  // unchanged folder of 100,000 cars costs one question); the lists follow that change too, so
  // that a drop cancelled in its review leaves them showing the folder.
  platform::FolderIndex& index = updateListsFromCarFolder(Selection::Kept);
  // Each stage's progress is closed before the box that follows it: a bar left behind the review
  // or the summary, with a Cancel that no longer does anything, only confuses. The review keeps
  // what it read in unnamed files of the car folder until the install names them, or, once the
  // drop goes out of scope without an install, removes them.
  packs::ReviewedDrop drop;
  {
    PackProgressDialog reading(this);
    drop = packs::reviewDrop(paths, index, state, {}, &reading);
  }
  if (drop.plan.cancelled) {
    return;
  }
  if (drop.plan.cars.empty()) {
    boxes_.warning(boxText(packs::noCarText(paths, drop.plan.refusals)));
    return;
  }
  std::optional<std::vector<packs::CarChoice>> choices =
      WidgetPackReview(this, reviewLook()).review(drop);
  if (!choices) {
    return;
  }
  std::optional<packs::InstallReport> report;
  {
    PackProgressDialog writing(this);
    report = packs::installReviewed(drop, *choices, index, platform::currentTrash(), &writing);
  }
  recordInstall(*report);
  updateListsFromCarFolder(Selection::Lost);
  // A picture that cannot be shown is reported in its own box; the summary follows all the same.
  guard_([&] { selectInstalledCars(report->installed, state); });
  // The lists are up to date: they follow the folder again while the summary is open.
  deferFollow.reset();
  boxes_.information(boxText(packs::summaryText(*report, state)));
}

// The new cars selected in their list, the last of them focused and previewed as a click on it
// would. The names are looked up in a hashed set: a list of 100,000 cars and 1,000 new ones would
// otherwise cost a hundred million comparisons.
void TForm1::selectInstalledCars(const std::vector<std::string>& names, CarState state) {
  if (names.empty()) {
    return;
  }
  platform::FileListBox* list = state == CarState::Active ? FileListBox2 : FileListBox1;
  const std::unordered_set<std::string_view> installed(names.begin(), names.end());
  const std::string_view lastInstalled = names.back();
  std::vector<int> rows;
  int last = -1;
  const platform::NameList& listed = list->names();
  for (std::size_t row = 0; row < listed.size(); ++row) {
    if (installed.count(listed[row]) != 0) {
      rows.push_back(static_cast<int>(row));
      if (listed[row] == lastInstalled) {
        last = static_cast<int>(row);
      }
    }
  }
  list->selectRows(rows);
  if (last < 0) {
    return;
  }
  list->setFocusedRow(last);
  list->setSelected(last, true);
  if (state == CarState::Active) {
    FileListBox2Click();
  } else {
    FileListBox1Click();
  }
}

}  // namespace paddock
