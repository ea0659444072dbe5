// What the cars-at-a-glance window needs of the main window: the car folder's index and lists it
// shows, whether the main window would move a car now, and the move itself, made as the main
// window's buttons make it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "paddock/car_folder.h"

namespace platform {
class FolderIndex;
class MessageBoxes;
class NameList;
}  // namespace platform

namespace paddock {

class GlanceHost {
 public:
  virtual ~GlanceHost() = default;

  // The index the main lists were last read from; nullptr when none could be read.
  virtual const platform::FolderIndex* glanceIndex() const = 0;
  // The cars of one state as the main window's list holds them.
  virtual const platform::NameList& glanceCars(CarState state) const = 0;
  // Why no car may be moved now; empty when the main window's lists would move one.
  virtual std::string glanceMovesLocked() const = 0;
  // Moves these cars, all in state from, to the other state through the operations of the main
  // window's buttons, their warnings shown in boxes, and re-reads the main lists as a button
  // does. A failure that ends the move is thrown.
  virtual void glanceMove(CarState from, const std::vector<std::string>& names,
                          platform::MessageBoxes& boxes) = 0;
  // The car-limit indicator's tool tip.
  virtual QString glanceLimitHint() const = 0;
  // The user's decimal separator, as the picture's click writes figures with it.
  virtual char glanceDecimalSeparator() const = 0;
};

}  // namespace paddock
