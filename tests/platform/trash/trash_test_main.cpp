// Entry point of the trash tests: the tests' own home trash is set before Qt starts, then Qt's core
// application, then every GoogleTest case.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/support/private_trash.h"

int main(int argc, char** argv) {
  testing_support::usePrivateHomeTrash();
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
