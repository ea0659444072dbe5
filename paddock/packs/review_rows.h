// What the review's list shows of each car it offers, as text: the dialog only lays it out.
// Cars already there with the same bytes, and what is refused, stay groups of lines below the
// list.
#pragma once

#include <string>
#include <vector>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/pack_texts.h"
#include "paddock/packs/review_choices.h"

namespace paddock::packs {

struct ReviewRow {
  std::size_t car;      // its place in the plan's cars
  std::string name;     // as it goes in: "Zephyr.cat"
  std::string where;    // "update.zip: cars/Zephyr.car"
  std::string takenBy;  // "Name taken by Zephyr.cat", or empty
  // "Weight: 3100 lb", "Power: 450 hp at 6000 rpm", "Torque: 480 lb-ft at 4500 rpm" on three
  // lines, or empty
  std::string figures;
  std::string figuresTip;  // why there are none
  std::string pictureTip;  // that the pack brings no picture of it, or empty
  std::vector<CarChoice> choices;
};

// A row for each car to install or whose name is taken, in the plan's order; the figures
// written with the user's decimal separator, as the picture's click writes them.
std::vector<ReviewRow> reviewRows(const ReviewedDrop& drop, char decimalSeparator);

// The groups below the list: the cars already there with the same bytes, and what is refused.
std::vector<ReviewGroup> groupsBesideTheList(const PackPlan& plan);

// The review's heading: the list dropped on.
std::string reviewHeading(CarState state);

}  // namespace paddock::packs
