// What the cars-at-a-glance window needs of the main window: the car folder's index and lists it
// shows, whether the main window would move or remove a car now, and the moves, removals and
// undo themselves, made as the main window makes them and recorded in its one journal.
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
  // Why no car may go to the trash nor an action be undone now (the conflict lock, a set in
  // review); empty when the main window's lists would do it.
  virtual std::string glanceRemovalLocked() const = 0;
  // Moves these cars (names as the main lists spell them, in either state) to the trash through
  // the main window's removal: its question for viper.car, its boxes shown in boxes, recorded for
  // undo, and the main lists re-read. A failure that ends the removal is thrown.
  virtual void glanceMoveToTrash(const std::vector<std::string>& names,
                                 platform::MessageBoxes& boxes) = 0;
  // What undo takes back ("Undo activating 3 cars"; "Undo" when nothing), whether it can now,
  // and the undo itself, whichever window made the action; what it could not undo is said in
  // boxes.
  virtual std::string glanceUndoText() const = 0;
  virtual bool glanceCanUndo() const = 0;
  virtual void glanceUndo(platform::MessageBoxes& boxes) = 0;
  // The car-limit indicator's tool tip.
  virtual QString glanceLimitHint() const = 0;
  // The user's decimal separator, as the picture's click writes figures with it.
  virtual char glanceDecimalSeparator() const = 0;
};

}  // namespace paddock
