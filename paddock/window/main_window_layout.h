// The car manager's window as it is laid out: its size, caption and font, and one row for each
// control with its place, caption, hint, font, colours and first state, in the order the controls
// lie and take the focus. The window is built from it, and so is the start-up benchmark's replica.
#pragma once

#include "platform/qt/form_builder.h"

namespace paddock {

const platform::FormLayout& mainWindowLayout();

}  // namespace paddock
