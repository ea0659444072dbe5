/*
 * Turns a plan or an install report into the UTF-8 English the player reads. Before the install,
 * reviewGroups lists the planned cars and the refusals, or noCarText says that the drop gives
 * nothing to install; afterwards summaryText sums up the report. Review and summary share
 * identicalLine and takenLine, so a car reads alike in both. Nothing here keeps state: the car
 * state comes in as an argument or with the plan, and it decides the extension a car is shown
 * with.
 */
#include "paddock/packs/pack_texts.h"

#include <map>

#include "paddock/listed_lines.h"
#include "platform/text/unicode_names.h"

namespace paddock::packs {
namespace {

std::string carsCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " car" : " cars");
}

// Names are kept in the program's bytes and have to pass through here once before they join a
// text; a where is UTF-8 already and goes in as it is.
std::string display(const std::string& name) {
  return platform::utf8FromName(name);
}

// The car's name as it goes in, for the player.
std::string ownName(const PlannedCar& car, CarState state) {
  // The stem has no extension, so state supplies it: "Viper-GT" with ".cat" reads "Viper-GT.cat",
  // even when the drop holds it as Viper-GT.car.
  return display(car.stem + std::string(extensionFor(state)));
}

// What already holds the car's name: a file of the car folder, or a car of the drop.
std::string takenByText(const PlannedCar& car) {
  // takenBy is a where, already UTF-8, when a car of the drop holds the name, and otherwise a file
  // name in the program's bytes, so only the second is converted.
  return car.takenByDropCar ? car.takenBy : display(car.takenBy);
}

std::string fromText(const PlannedCar& car) {
  return ", from " + car.where;
}

}  // namespace

// An identical car is named as the folder spells it, whatever the list dropped on: that file is
// the car the player has.
std::string identicalLine(const PlannedCar& car, CarState state) {
  // Here takenBy is a place in the drop and not a name the folder has, so the car goes by its own
  // name and the earlier one stands in the brackets.
  if (car.takenByDropCar) {
    return ownName(car, state) + fromText(car) + " (the same bytes as " + car.takenBy + ")";
  }
  return display(car.takenBy) + fromText(car);
}

std::string takenLine(const PlannedCar& car, CarState state) {
  return ownName(car, state) + fromText(car) + " (taken by " + takenByText(car) + ")";
}

std::vector<ReviewGroup> reviewGroups(const PackPlan& plan) {
  ReviewGroup install{"To install (" + carsCount(plan.count(CarGroup::Install)) + "):", {}};
  ReviewGroup identical{"Already there with the same bytes, nothing to do (" +
                            carsCount(plan.count(CarGroup::Identical)) + "):",
                        {}};
  ReviewGroup taken{
      "Name already taken by another car (" + carsCount(plan.count(CarGroup::NameTaken)) + "):",
      {}};
  for (const PlannedCar& car : plan.cars) {
    switch (car.group) {
      case CarGroup::Install:
        install.lines.push_back(ownName(car, plan.state) +
                                (car.picture ? " with its picture" : "") + fromText(car));
        break;
      case CarGroup::Identical:
        identical.lines.push_back(identicalLine(car, plan.state));
        break;
      case CarGroup::NameTaken:
        taken.lines.push_back(takenLine(car, plan.state));
        break;
    }
  }
  std::vector<ReviewGroup> groups;
  // The order of this list is the order of the review. The groups are moved out, so the three
  // locals are not to be read after the loop.
  for (ReviewGroup* group : {&install, &identical, &taken}) {
    if (!group->lines.empty()) {
      groups.push_back(std::move(*group));
    }
  }
  if (!plan.refusals.empty()) {
    groups.push_back({"Not installed:", {}});
    for (const Refusal& refusal : plan.refusals) {
      // The detail of a refusal is left out in the review; refusalText gives it.
      groups.back().lines.push_back(refusal.where + ": " + std::string(reasonText(refusal.reason)));
    }
  }
  return groups;
}

std::string refusalText(const std::vector<Refusal>& refusals) {
  // Ordered by Reason, so groups come in the order of the enumerators, however the refusals
  // arrived; within a group they keep their order of arrival.
  std::map<Reason, std::vector<std::string>> byReason;
  for (const Refusal& refusal : refusals) {
    byReason[refusal.reason].push_back(
        refusal.detail.empty() ? refusal.where : refusal.where + " (" + refusal.detail + ")");
  }
  std::string text;
  for (const auto& [reason, lines] : byReason) {
    // Each group brings its own blank line, so the result can follow a finished sentence, and no
    // refusals give an empty text.
    text += "\n\nNot installed, " + std::string(reasonText(reason)) + ":" + listedLines(lines);
  }
  return text;
}

std::string noCarText(const std::vector<std::string>& paths, const std::vector<Refusal>& refusals) {
  if (refusals.empty()) {
    return "No car found in " + droppedNames(paths) + ".";
  }
  return "No car can be installed from " + droppedNames(paths) + "." + refusalText(refusals);
}

std::string summaryText(const InstallReport& report, CarState state) {
  std::vector<std::string> installed;
  for (std::size_t i = 0; i < report.installed.size(); ++i) {
    // installedFrom runs parallel to installed by index; a car beyond its end is listed without
    // its origin.
    installed.push_back(display(report.installed[i]) + (i < report.installedFrom.size()
                                                            ? ", from " + report.installedFrom[i]
                                                            : std::string()));
  }
  std::string text =
      "Installed: " + carsCount(report.installed.size()) + "." + listedLines(installed);
  if (!report.identical.empty()) {
    std::vector<std::string> lines;
    for (const PlannedCar& car : report.identical) {
      lines.push_back(identicalLine(car, state));
    }
    text += "\n\nAlready there with the same bytes: " + carsCount(report.identical.size()) + "." +
            listedLines(lines);
  }
  if (!report.replaced.empty()) {
    std::vector<std::string> replaced;
    for (const Replacement& replacement : report.replaced) {
      replaced.push_back(display(replacement.carName));
    }
    text += "\n\nOf these, in the place of older cars, which are in the trash: " +
            carsCount(report.replaced.size()) + "." + listedLines(replaced);
  }
  if (!report.skipped.empty()) {
    std::vector<std::string> lines;
    for (const PlannedCar& car : report.skipped) {
      lines.push_back(takenLine(car, state));
    }
    text += "\n\nSkipped, their name is taken by another car: " + carsCount(report.skipped.size()) +
            "." + listedLines(lines);
  }
  if (!report.leftOut.empty()) {
    std::vector<std::string> lines;
    for (const PlannedCar& car : report.leftOut) {
      lines.push_back(car.where);
    }
    text += "\n\nLeft out in the review: " + carsCount(report.leftOut.size()) + "." +
            listedLines(lines);
  }
  // Shared by both endings below: a full stop when there is no car to name, else a colon and the
  // list.
  std::string notWritten = report.notWritten.empty() ? "." : ":" + listedLines(report.notWritten);
  if (report.cancelled) {
    text += "\n\nCancelled: the cars not complete by then were not installed" + notWritten;
  }
  if (!report.stoppedBy.empty()) {
    text += "\n\nStopped, " + report.stoppedBy +
            ": the cars not complete by then were not installed" + notWritten;
  }
  return text + refusalText(report.refusals);
}

}  // namespace paddock::packs
