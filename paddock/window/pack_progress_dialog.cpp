/*
 * Turns the reports of a drop being read and then written into the words and bar positions of one
 * progress dialog. Every report also asks the dialog about a cancel, and cancelled_ keeps a cancel
 * once seen, whatever later calls return.
 */
#include "paddock/window/pack_progress_dialog.h"

#include <QString>
#include <string>

#include "platform/text/unicode_names.h"

namespace paddock {
namespace {

// Decimal megabytes with one digit: 12340000 bytes give "12.3".
std::string megabytes(std::uint64_t bytes) {
  return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1).toStdString();
}

}  // namespace

PackProgressDialog::PackProgressDialog(QWidget* owner)
    : dialog_(owner, QStringLiteral("Add cars"), QString()) {}

// Reading cannot tell how much there is to read: the bar stays busy until writing begins.
void PackProgressDialog::reading(std::string_view where) {
  dialog_.describe("Reading " + platform::nameFromUtf8(where));
  // The call stands left of the "||" so that the dialog is still advanced after a cancel.
  cancelled_ = !dialog_.advance(0, 0) || cancelled_;
}

void PackProgressDialog::writing(std::string_view carName, std::size_t carsDone,
                                 std::size_t carsToWrite, std::uint64_t bytesDone,
                                 std::uint64_t bytesToWrite) {
  dialog_.describe("Installing " + std::string(carName) + "\n" + std::to_string(carsDone) + " of " +
                   std::to_string(carsToWrite) + " cars, " + megabytes(bytesDone) + " of " +
                   megabytes(bytesToWrite) + " MB");
  bytesDone_ = bytesDone;
  bytesToWrite_ = bytesToWrite;
  cancelled_ = !dialog_.advance(bytesDone, bytesToWrite) || cancelled_;
}

bool PackProgressDialog::cancelRequested() {
  // Repeats the last counts, so asking does not move the bar; before any writing they are 0 of 0,
  // the busy bar.
  cancelled_ = !dialog_.advance(bytesDone_, bytesToWrite_) || cancelled_;
  return cancelled_;
}

}  // namespace paddock
