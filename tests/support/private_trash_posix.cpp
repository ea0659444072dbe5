/*
 * Holds the temporary folder in a function-local static, so it outlives the tests and goes when
 * the program's statics are destroyed.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/private_trash.h"
#include "tests/support/temp_folder.h"

namespace testing_support {
namespace {

std::unique_ptr<TempFolder>& dataHome() {
  static std::unique_ptr<TempFolder> folder;
  return folder;
}

}  // namespace

void usePrivateHomeTrash() {
  dataHome() = std::make_unique<TempFolder>();
  setenv("XDG_DATA_HOME", dataHome()->path().c_str(), 1);
}

std::string privateHomeTrash() {
  // Empty until usePrivateHomeTrash() has run.
  return dataHome() ? *dataHome() / "Trash" : std::string();
}

}  // namespace testing_support
