// The texts of the right-click menus' entries that both windows share, and an entry shown with
// its key.
#pragma once

#include <QKeySequence>
#include <QString>
#include <string_view>

#include "platform/qt/text_conversion.h"

namespace paddock {

inline constexpr std::string_view kMoveToTrashEntry = "Move to trash";

// A menu shows what follows a tab in an entry's text as its key. The key itself is a shortcut of
// its own, live whatever the menu last showed.
inline QString entryWithKey(std::string_view entry, QKeySequence::StandardKey key) {
  return platform::toDisplay(entry) + QLatin1Char('\t') +
         QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace paddock
