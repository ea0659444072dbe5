// The progress of a drop on screen, in the window's one progress dialog: the entry being read,
// then the car being written with the cars done of cars found and the bytes, and Cancel.
#pragma once

#include <QWidget>

#include "paddock/packs/pack_progress.h"
#include "platform/qt/progress_dialog.h"

namespace paddock {

class PackProgressDialog : public packs::PackProgress {
 public:
  explicit PackProgressDialog(QWidget* owner);

  void reading(std::string_view where) override;
  void writing(std::string_view carName, std::size_t carsDone, std::size_t carsToWrite,
               std::uint64_t bytesDone, std::uint64_t bytesToWrite) override;
  bool cancelRequested() override;

 private:
  platform::ProgressDialog dialog_;
  bool cancelled_ = false;
  std::uint64_t bytesDone_ = 0;
  std::uint64_t bytesToWrite_ = 0;
};

}  // namespace paddock
