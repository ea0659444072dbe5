/*
 * Words the warnings for a car found in both states, and looks in the car folder afresh whenever
 * closing is considered.
 */
#include "paddock/window_texts.h"

#include "platform/file_system.h"

namespace paddock {

std::string conflictCaption(const Conflict& conflict) {
  return "PANIC!!! " + conflict.twin + " on both sides!";
}

std::string conflictWarning(const Conflict& conflict) {
  return "Car exists in both states: " + conflict.name + " and " + conflict.twin + "!";
}

bool closeNeedsQuestion() {
  return !platform::fileExists(CarFolder, kDefaultCar);
}

}  // namespace paddock
