// The progress dialog on screen: nothing for quick work, a window-modal bar with Cancel once the
// work has taken half a second, and the player's Cancel stopping the work.
#include "platform/qt/progress_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>

namespace platform {
namespace {

QProgressDialog* dialogOf(QWidget& owner) {
  return owner.findChild<QProgressDialog*>();
}

TEST(ProgressDialogTest, QuickWorkShowsNothing) {
  QWidget owner;
  ProgressDialog progress(&owner, "Paddock", "Loading");
  for (int done = 0; done <= 100; ++done) {
    EXPECT_TRUE(progress.advance(done, 100));
  }
  EXPECT_FALSE(progress.shown());
  EXPECT_EQ(dialogOf(owner), nullptr);
}

TEST(ProgressDialogTest, SlowWorkShowsItsProgressAndTheCancelStopsIt) {
  QWidget owner;
  owner.show();
  {
    ProgressDialog progress(&owner, "Paddock", "Loading the car set x.set...");
    EXPECT_TRUE(progress.advance(1, 4));
    QTest::qWait(static_cast<int>(ProgressDialog::kQuietMilliseconds) + 100);
    EXPECT_TRUE(progress.advance(2, 4));
    ASSERT_TRUE(progress.shown());
    QProgressDialog* dialog = dialogOf(owner);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->windowTitle(), "Paddock");
    EXPECT_EQ(dialog->labelText(), "Loading the car set x.set...");
    EXPECT_EQ(dialog->value(), 500);

    // Work that cannot tell its total yet shows a busy bar, and says what it does.
    progress.describe("Reading pack.zip");
    EXPECT_TRUE(progress.advance(0, 0));
    EXPECT_EQ(dialog->maximum(), 0);
    EXPECT_EQ(dialog->labelText(), "Reading pack.zip");

    QPushButton* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(progress.advance(3, 4));
  }
  EXPECT_EQ(dialogOf(owner), nullptr);  // gone with the work
}

// Work that reports thousands of times a second moves the bar and the line a few times a
// second; the last report always comes through.
TEST(ProgressDialogTest, TheDialogShowsTheLastReportOfABurst) {
  QWidget owner;
  owner.show();
  ProgressDialog progress(&owner, "Add cars", "Reading");
  QTest::qWait(static_cast<int>(ProgressDialog::kQuietMilliseconds) + 100);
  for (int done = 1; done <= 2000; ++done) {
    progress.describe("Installing car " + std::to_string(done));
    ASSERT_TRUE(progress.advance(static_cast<std::uint64_t>(done), 4000));
  }
  QProgressDialog* dialog = dialogOf(owner);
  ASSERT_NE(dialog, nullptr);
  QTest::qWait(100);
  EXPECT_TRUE(progress.advance(2000, 4000));
  EXPECT_EQ(dialog->labelText(), "Installing car 2000");
  EXPECT_EQ(dialog->value(), 500);
}

}  // namespace
}  // namespace platform
