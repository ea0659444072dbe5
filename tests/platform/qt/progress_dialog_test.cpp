// The progress dialog on screen: nothing for quick work, a window-modal bar with Cancel once the
// work has taken half a second, and the player's Cancel stopping the work.
#include "platform/qt/progress_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>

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

}  // namespace
}  // namespace platform
