#include "platform/qt/qt_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {
namespace {

// Those of QGuiApplication, QApplication and the X11 and Windows platforms.
constexpr std::array<std::string_view, 19> kOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",    "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",     "stylesheet",
    "display",     "geometry",           "title",         "icon",      "name",
    "visual",      "qmljsdebugger",      "dialogs",       "fontengine"};
constexpr std::array<std::string_view, 8> kFlags{"reverse",  "widgetcount", "sync",
                                                 "nograb",   "dograb",      "testability",
                                                 "darkmode", "nocolorfonts"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its dashes, or empty for an argument that is no option.
std::string_view optionName(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-' || argument == "--") {
    return {};
  }
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

}  // namespace

std::vector<std::string> withoutQtOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  bool optionsEnded = false;  // after "--" every argument is a folder
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = i == 0 || optionsEnded ? std::string_view() : optionName(arguments[i]);
    optionsEnded = optionsEnded || (i > 0 && arguments[i] == "--");
    if (name.empty()) {
      kept.push_back(arguments[i]);
      continue;
    }
    std::string_view beforeValue = name.substr(0, name.find('='));
    bool valueJoined = beforeValue.size() < name.size();
    if (listed(kOptionsWithValue, beforeValue)) {
      i += valueJoined ? 0 : 1;  // the value follows as the next argument
    } else if (!listed(kFlags, name)) {
      kept.push_back(arguments[i]);
    }
  }
  return kept;
}

}  // namespace platform
