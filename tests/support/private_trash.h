// The tests' own home trash: the freedesktop trash of the home lies in $XDG_DATA_HOME, which the
// test mains point at a temporary folder before Qt starts, so that no test ever touches the
// trash of whoever runs them. Windows has one Recycle Bin per drive and no such setting.
#pragma once

#include <string>

namespace testing_support {

// Points $XDG_DATA_HOME at a new temporary folder, removed when the program ends; nothing on
// Windows.
void usePrivateHomeTrash();

// The home trash folder ($XDG_DATA_HOME/Trash) the tests use; empty on Windows.
std::string privateHomeTrash();

}  // namespace testing_support
