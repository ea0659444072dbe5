// The progress of a drop on screen: nothing for a drop done within half a second, then a modal
// dialog with the car being written, cars done of cars found, the bytes, and Cancel. While it is
// shown the window's events go on being handled, so the window stays painted and responsive.
#pragma once

#include <QElapsedTimer>
#include <memory>

#include "paddock/packs/pack_progress.h"

class QProgressDialog;
class QWidget;

namespace paddock {

class PackProgressDialog : public packs::PackProgress {
 public:
  explicit PackProgressDialog(QWidget* owner);
  ~PackProgressDialog() override;

  void reading(std::string_view where) override;
  void writing(std::string_view carName, std::size_t carsDone, std::size_t carsToWrite,
               std::uint64_t bytesDone, std::uint64_t bytesToWrite) override;
  bool cancelRequested() override;

  // How long a drop works before the dialog shows.
  static constexpr int kShowAfterMs = 500;

 private:
  // Shows the dialog once the drop has taken long enough, and lets the events through that
  // arrived since the last time, a few times a second.
  void keepResponsive();

  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer sinceStart_;
  QElapsedTimer sinceEvents_;
};

}  // namespace paddock
