// The patcher's window as it is laid out: its size, caption and font, and one row for each label
// and button with its place, caption and font, from top to bottom, the buttons in tab order.
#pragma once

#include "platform/qt/form_builder.h"

namespace gridfill {

const platform::FormLayout& patcherWindowLayout();

}  // namespace gridfill
