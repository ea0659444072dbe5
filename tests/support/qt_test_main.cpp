// Entry point of the window test suites: the tests' own home trash, a QApplication on the
// offscreen platform, then every GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/private_trash.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing_support::usePrivateHomeTrash();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
