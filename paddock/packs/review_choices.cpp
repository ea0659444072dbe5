/*
 * Decides from a planned car's group which choices the review offers for it, which one it starts
 * with and how each is worded.
 */
#include "paddock/packs/review_choices.h"

#include "platform/text/unicode_names.h"

namespace paddock::packs {

std::vector<CarChoice> choicesFor(const PlannedCar& car) {
  switch (car.group) {
    case CarGroup::Install:
      return {CarChoice::Install, CarChoice::Skip};
    case CarGroup::Identical:
      return {};
    case CarGroup::NameTaken:
      break;
  }
  // Here takenBy is a place in the drop and no file of the car folder, so there is nothing to
  // replace.
  if (car.takenByDropCar) {
    return {CarChoice::Skip, CarChoice::FreeName};
  }
  return {CarChoice::Skip, CarChoice::FreeName, CarChoice::Replace};
}

// Gives one choice for each car at the same index, Identical ones included, which get Skip.
std::vector<CarChoice> defaultChoices(const PackPlan& plan) {
  std::vector<CarChoice> choices;
  for (const PlannedCar& car : plan.cars) {
    choices.push_back(car.group == CarGroup::Install ? CarChoice::Install : CarChoice::Skip);
  }
  return choices;
}

bool installs(CarChoice choice) {
  return choice != CarChoice::Skip;
}

CarChoice choiceWhenChecked(const PlannedCar& car, bool checked) {
  if (!checked || car.group == CarGroup::Identical) {
    return CarChoice::Skip;
  }
  // Checking a car whose name is taken picks the free name, so Replace has to be chosen expressly.
  return car.group == CarGroup::Install ? CarChoice::Install : CarChoice::FreeName;
}

std::string choiceText(CarChoice choice, const PlannedCar& car, CarState state) {
  std::string extension(extensionFor(state));
  switch (choice) {
    case CarChoice::Install:
      return "Install";
    case CarChoice::Skip:
      return "Skip";
    case CarChoice::FreeName:
      return "Free name (" + platform::utf8FromName(car.stem) + " (2)" + extension + ")";
    case CarChoice::Replace:
      return "Replace " + platform::utf8FromName(car.takenBy);
  }
  return {};
}

}  // namespace paddock::packs
