// The real car manager window on a temporary car folder, its boxes and file dialogs answered by
// recorders, with the mouse and keyboard gestures the window tests use.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "paddock/placeholder_picture.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer.h"

namespace paddock {

using Names = std::vector<std::string>;

// The placeholder picture is 40 by 30 pixels; each test gives other pictures other sizes, so the
// size tells which picture the window shows.
inline const QSize kPlaceholderSize(40, 30);

inline std::string textOf(const QLabel* label) {
  return label->text().toStdString();
}

inline bool waitUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition() && std::chrono::steady_clock::now() < deadline) {
    QTest::qWait(10);
  }
  return condition();
}

// No window test starts a real program: PATH names only an empty folder, so not even wine is
// found.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(emptyBin_.path()));
    writePicture("nosuch.jpg", kPlaceholderSize);
    setInstalledPictureFolder(installed.path());
  }

  void TearDown() override {
    form.reset();
    qputenv("PATH", savedPath_);
  }

  void writeFiles(const Names& names) {
    for (const std::string& name : names) {
      folder.write(name);
    }
  }

  void writePicture(const std::string& name, QSize size) { writePicture(folder, name, size); }

  static void writePicture(const testing_support::TempFolder& into, const std::string& name,
                           QSize size) {
    tools::Picture picture{size.width(), size.height(), tools::PixelKind::Rgb, {}};
    picture.pixels.assign(static_cast<std::size_t>(size.width() * size.height() * 3), 90);
    tools::writeBytes(into / name, tools::encodeJpeg(picture));
  }

  // Builds the window, runs its start-up and shows it as the active window.
  TForm1& open() {
    form = std::make_unique<TForm1>(folder.path());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }

  QPoint centreOf(platform::FileListBox* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
  }

  void click(platform::FileListBox* list, int row,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centreOf(list, row));
  }

  // Clicks the entries of these names, the first alone and the others added with Control.
  void select(platform::FileListBox* list, const Names& names) {
    bool first = true;
    for (const std::string& name : names) {
      int row = rowOf(list, name);
      ASSERT_GE(row, 0) << name;
      click(list, row, first ? Qt::NoModifier : Qt::ControlModifier);
      first = false;
    }
  }

  int rowOf(platform::FileListBox* list, const std::string& name) {
    const Names& names = list->names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  void doubleClick(platform::FileListBox* list, int row) {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(list, row));
  }

  // Brings a drag from source over target and drops it there; says whether target took it.
  // As in a real drag, Qt delivers the drop only when target accepted the drag's entry.
  bool dropOnto(platform::FileListBox* source, platform::FileListBox* target) {
    std::unique_ptr<QMimeData> data(source->createDragData());
    QPoint at(20, 200);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    if (!enter.isAccepted()) {
      return false;
    }
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }

  // Presses a button the way a user does, by a mouse click on it.
  void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  testing_support::TempFolder folder;
  // What the program's installation brings: nothing unless a test puts it there.
  testing_support::TempFolder installed;
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  // The file dialogs: cancelled unless a test chooses a file.
  testing_support::RecordingFileDialogs dialogs;
  platform::ScopedDialogResponder dialogResponder{dialogs};
  std::unique_ptr<TForm1> form;

 private:
  testing_support::TempFolder emptyBin_;
  QByteArray savedPath_;
};

}  // namespace paddock
