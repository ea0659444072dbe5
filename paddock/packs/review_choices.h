// What the player may choose for each car of a drop's review, and what the check box beside
// it means: the review's decisions, apart from the dialog that shows them.
#pragma once

#include <string>
#include <vector>

#include "paddock/packs/pack_plan.h"

namespace paddock::packs {

enum class CarChoice {
  Install,   // under its own name, which is free
  Skip,      // not installed
  FreeName,  // its name is taken: under the first free one, "Zephyr (2).cat"
  Replace,   // its name is taken by a car of the folder: that car and its picture to the trash
};

// The choices a car has: none for a car already there with the same bytes; install or skip for
// a free name; skip, a free name or replace for a name a car of the folder holds; skip or a
// free name for a name an earlier car of the same drop holds.
std::vector<CarChoice> choicesFor(const PlannedCar& car);

// Every car checked, except those whose name is taken: those are skipped until the player
// chooses otherwise. An identical car is skipped, having nothing to install.
std::vector<CarChoice> defaultChoices(const PackPlan& plan);

// Whether the car's check box shows it installed.
bool installs(CarChoice choice);

// The choice a click on the check box makes: unchecked skips; checked installs a free name
// under it, and a taken one under a free name, the choice that changes nothing in the folder.
CarChoice choiceWhenChecked(const PlannedCar& car, bool checked);

// The choice's words in the review's list, for the car in a drop on the list of state.
std::string choiceText(CarChoice choice, const PlannedCar& car, CarState state);

}  // namespace paddock::packs
