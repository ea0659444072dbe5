// The car set buttons of the main window: saving the active cars as a set, loading a set for
// review, and the review's two exits, apply and cancel.
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "paddock/car_set_file.h"
#include "paddock/car_sets.h"
#include "paddock/window/main_window.h"
#include "platform/files/file_names.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

// Both dialogs open in the car folder, wherever the last one was left.
std::optional<std::string> runDialog(const FileDialogSettings& settings,
                                     platform::FileDialogKind kind, QWidget* owner) {
  return platform::WidgetFileDialogs(owner).choose(
      {kind, std::string(settings.title), std::string(settings.filter),
       std::string(settings.defaultExtension), settings.mustExist, CarFolder});
}

}  // namespace

void TForm1::Button5Click() {
  if (std::optional<std::string> path =
          runDialog(SaveDialog1, platform::FileDialogKind::Save, this)) {
    saveSet(*path, FileListBox2->names(), boxes_);
  }
}

// A set file that cannot be read leaves the window in review with the lines shown before. A
// load the player cancels leaves the review as the Cancel button does.
void TForm1::Button4Click() {
  std::optional<std::string> path = runDialog(OpenDialog1, platform::FileDialogKind::Open, this);
  if (!path) {
    return;
  }
  enterSetReview();
  std::string name = platform::bareName(*path);
  showLabel5(name);
  platform::ProgressDialog progress(
      this, platform::toDisplay(kProgramTitle),
      QStringLiteral("Loading the car set %1...").arg(platform::toDisplay(name)));
  if (!loadSet(*path, progress)) {
    Button7Click();
  }
}

// Reading the file, filling the list and testing the lines each take their part of the bar.
bool TForm1::loadSet(const std::string& path, platform::Progress& progress) {
  platform::ProgressStage reading(progress, 0, 300);
  std::optional<std::vector<std::string>> lines = readSetFile(path, reading);
  if (!lines) {
    return false;
  }
  setLines_ = std::move(*lines);
  platform::ProgressStage listing(progress, 300, 700);
  if (!showSetLines(listing)) {
    return false;
  }
  platform::ProgressStage testing(progress, 700, 1000);
  // Tested against the folder as it is now, on the index the window keeps: no second index of
  // a large folder beside it.
  refreshCarFolderIndex();
  SetCheck check = checkSetLines(
      carFolderIndex(), setLines_, boxes_,
      [this](const std::string& caption) {
        Button6->setEnabled(false);
        showLabel5Alarm(caption);
      },
      testing);
  return !check.cancelled;
}

void TForm1::Button6Click() {
  // What undo takes back: the renames made, also those before a re-read that failed.
  std::vector<CarRename> done;
  try {
    applySet(
        carFolderIndex(), CarList{FileListBox2->names(), {}}, setLines_, boxes_,
        [this] { rereadLists(); }, &done);
  } catch (...) {
    recordRenames("applying the car set", done);
    throw;
  }
  recordRenames("applying the car set", done);
  leaveSetReview();
}

void TForm1::Button7Click() {
  setLines_.clear();
  ListBox1->clear();
  leaveSetReview();
}

void TForm1::enterSetReview() {
  for (QWidget* control : std::initializer_list<QWidget*>{ListBox1, Button6, Button7}) {
    offer(control, true);
  }
  for (QPushButton* button : buttonsLockedInReview()) {
    button->setEnabled(false);
  }
  Image1->setVisible(false);
}

// ListBox1 keeps its lines until the next load or cancel. An absent tool's button stays hidden.
void TForm1::leaveSetReview() {
  for (QWidget* control : std::initializer_list<QWidget*>{Button6, Button7, ListBox1}) {
    offer(control, false);
  }
  Image1->setVisible(true);
  showLabel5(std::string(kNoCarSelected));
  clearLabel5Alarm();
  for (QPushButton* button : buttonsLockedInReview()) {
    button->setEnabled(true);
  }
}

std::array<QPushButton*, 8> TForm1::buttonsLockedInReview() const {
  return {Button1, Button2, Button3, Button4, Button5, Button8, Button9, Button10};
}

// Added a few thousand lines at a time: a set of many lines fills the list in few steps, and
// the progress between them lets the player cancel.
bool TForm1::showSetLines(platform::Progress& progress) {
  constexpr std::size_t kLinesAtOnce = 4096;
  ListBox1->clear();
  for (std::size_t at = 0; at < setLines_.size(); at += kLinesAtOnce) {
    std::size_t end = std::min(setLines_.size(), at + kLinesAtOnce);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(end - at));
    for (std::size_t i = at; i < end; ++i) {
      lines.append(platform::toDisplay(setLines_[i]));
    }
    ListBox1->addItems(lines);
    if (!progress.advance(end, setLines_.size())) {
      return false;
    }
  }
  return true;
}

}  // namespace paddock
