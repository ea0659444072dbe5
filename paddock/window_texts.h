// The main window's own words and the few decisions behind them that need no widget: the
// conflict texts, the close question and the sibling tools with their warnings.
#pragma once

#include <string>
#include <string_view>

#include "paddock/car_folder.h"

namespace paddock {

// The program's title: the task bar text and the caption of the error box.
inline constexpr std::string_view kProgramTitle = "Paddock";
inline constexpr std::string_view kWindowCaption = "Paddock - the car management program for Viper";
inline constexpr std::string_view kNoCarSelected = "no car selected";
inline constexpr std::string_view kCloseQuestion =
    "The game will not run without the Viper car! Really close?";

struct SiblingTool {
  std::string_view program;
  std::string_view startFailure;
};

inline constexpr SiblingTool kRimwrightTool{kRimwright, "Unable to run Rimwright!"};
inline constexpr SiblingTool kLapsmithTool{kLapsmith, "Unable to run Lapsmith!"};

// "PANIC!!! <twin> on both sides!"
std::string conflictCaption(const Conflict& conflict);
// "Car exists in both states: <name> and <twin>!"
std::string conflictWarning(const Conflict& conflict);

// Closing asks first when the game's default car is not active, that is when no file
// "viper.car" is in the car folder.
bool closeNeedsQuestion();

}  // namespace paddock
