/*
 * Splits a drop's plan in two for display: reviewRows makes rows for the cars that still need a
 * choice, and groupsBesideTheList gathers identical cars and refusals as lines of text. Both test
 * for CarGroup::Identical, one to skip and the other to collect, so an identical car gets a line
 * below the list and no row in it. The drop is only read, and nothing is kept between calls.
 */
#include "paddock/packs/review_rows.h"

#include "paddock/car_spec/figure_format.h"
#include "platform/errors/program_error.h"
#include "platform/text/unicode_names.h"

namespace paddock::packs {
namespace {

std::string carsCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " car" : " cars");
}

// The figures in the words of the picture's click, a line each: weight, power, torque.
std::string figuresLines(const CarSpec& car, char separator) {
  auto figure = [separator](std::uint32_t bits) { return FormatFigure(bits, separator); };
  return "Weight: " + figure(car.Weight) + " lb\nPower: " + figure(car.Power) + " hp at " +
         figure(car.PowerRpm) + " rpm\nTorque: " + figure(car.Torque) + " lb-ft at " +
         figure(car.TorqueRpm) + " rpm";
}

// Fills either figures or figuresTip. figuresLines builds the whole text before the assignment, so
// a figure that throws leaves row.figures empty, not half written.
void describeFigures(const ReviewedCar& reviewed, char separator, ReviewRow& row) {
  if (!reviewed.figures) {
    row.figuresTip = reviewed.figuresUnreadable;
    return;
  }
  try {
    row.figures = figuresLines(*reviewed.figures, separator);
  } catch (const platform::ProgramError&) {
    row.figuresTip = "No figures: one of them is no number.";
  }
}

}  // namespace

std::vector<ReviewRow> reviewRows(const ReviewedDrop& drop, char decimalSeparator) {
  std::vector<ReviewRow> rows;
  const PackPlan& plan = drop.plan;
  for (std::size_t i = 0; i < plan.cars.size(); ++i) {
    const PlannedCar& car = plan.cars[i];
    if (car.group == CarGroup::Identical) {
      continue;
    }
    ReviewRow row;
    // Row numbers and plan positions part once an identical car is skipped: with the second of
    // three cars identical, the two rows hold 0 and 2. Choices are matched to cars by plan
    // position, so this is the index to use for them.
    row.car = i;
    row.name = platform::utf8FromName(car.stem + std::string(extensionFor(plan.state)));
    row.where = car.where;
    if (car.group == CarGroup::NameTaken) {
      row.takenBy = "Name taken by " +
                    (car.takenByDropCar ? car.takenBy : platform::utf8FromName(car.takenBy));
    }
    // drop.cars runs parallel to plan.cars, so one index serves both.
    const ReviewedCar& reviewed = drop.cars[i];
    describeFigures(reviewed, decimalSeparator, row);
    // A picture the plan knows but whose file the drop does not hold counts as none.
    if (!car.picture || !drop.holdsFile(car.picture->id)) {
      row.pictureTip = "The pack brings no picture of this car.";
    }
    row.choices = choicesFor(car);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ReviewGroup> groupsBesideTheList(const PackPlan& plan) {
  std::vector<ReviewGroup> groups;
  ReviewGroup identical{"Already there with the same bytes, nothing to do (" +
                            carsCount(plan.count(CarGroup::Identical)) + "):",
                        {}};
  for (const PlannedCar& car : plan.cars) {
    if (car.group == CarGroup::Identical) {
      identical.lines.push_back(identicalLine(car, plan.state));
    }
  }
  // An empty group is left out together with its heading.
  if (!identical.lines.empty()) {
    groups.push_back(std::move(identical));
  }
  if (!plan.refusals.empty()) {
    ReviewGroup refused{"Not installed:", {}};
    for (const Refusal& refusal : plan.refusals) {
      refused.lines.push_back(refusal.where + ": " + std::string(reasonText(refusal.reason)));
    }
    groups.push_back(std::move(refused));
  }
  return groups;
}

std::string reviewHeading(CarState state) {
  return state == CarState::Active ? "These cars are to be added to the active cars (\".car\"):"
                                   : "These cars are to be added to the inactive cars (\".cat\"):";
}

}  // namespace paddock::packs
