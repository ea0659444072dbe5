// The English words a drop is reviewed and summed up in: one message for a drop without cars,
// the review's groups, and one summary however many cars there were. All are UTF-8 text.
#pragma once

#include <string>
#include <vector>

#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"

namespace paddock::packs {

// One group of the review: its heading and a line for each car or entry in it.
struct ReviewGroup {
  std::string heading;
  std::vector<std::string> lines;
};

// The plan's groups, in the order the review shows them; empty groups left out. The group of
// taken names is the one the player decides on.
std::vector<ReviewGroup> reviewGroups(const PackPlan& plan);

// For a drop that holds no car to install, replace or compare: the message naming what was
// dropped, with the refusals, if any, grouped by reason.
std::string noCarText(const std::vector<std::string>& paths, const std::vector<Refusal>& refusals);

// The summary at the end: installed, already there, skipped and why, grouped, each car with the
// pack and path it came from; the cars were installed in state.
std::string summaryText(const InstallReport& report, CarState state);

// A car of the review's group of identical cars, and one of the group of taken names: its name,
// the pack and path it comes from, and the car that has its bytes or its name.
std::string identicalLine(const PlannedCar& car, CarState state);
std::string takenLine(const PlannedCar& car, CarState state);

// The refusals grouped by reason, a group's entries listed under its reason.
std::string refusalText(const std::vector<Refusal>& refusals);

}  // namespace paddock::packs
