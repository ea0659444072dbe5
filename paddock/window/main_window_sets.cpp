// The car set buttons of the main window: saving the active cars as a set, loading a set for
// review, and the review's two exits, apply and cancel.
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <initializer_list>

#include "paddock/car_set_file.h"
#include "paddock/car_sets.h"
#include "paddock/window/main_window.h"
#include "platform/file_names.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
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

// A set file that cannot be read leaves the window in review with the lines shown before.
void TForm1::Button4Click() {
  std::optional<std::string> path = runDialog(OpenDialog1, platform::FileDialogKind::Open, this);
  if (!path) {
    return;
  }
  enterSetReview();
  showLabel5(platform::bareName(*path));
  setLines_ = readSetFile(*path);
  showSetLines();
  checkSetLines(setLines_, boxes_, [this](const std::string& caption) {
    Button6->setEnabled(false);
    showLabel5Alarm(caption);
  });
}

void TForm1::Button6Click() {
  applySet(CarList{FileListBox2->names(), {}}, setLines_, boxes_, [this] { rereadLists(); });
  leaveSetReview();
}

void TForm1::Button7Click() {
  setLines_.clear();
  showSetLines();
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

// Added in one step: a set of many lines fills the list once, not once a line.
void TForm1::showSetLines() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(setLines_.size()));
  for (const std::string& line : setLines_) {
    lines.append(platform::toDisplay(line));
  }
  ListBox1->clear();
  ListBox1->addItems(lines);
}

}  // namespace paddock
