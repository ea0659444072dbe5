#include "paddock/window/pack_progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

// Often enough for a smooth bar and a Cancel that answers at once, seldom enough to cost
// nothing beside the writing.
constexpr int kEventsEveryMs = 30;

QString megabytes(std::uint64_t bytes) {
  return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1);
}

}  // namespace

PackProgressDialog::PackProgressDialog(QWidget* owner)
    : dialog_(std::make_unique<QProgressDialog>(owner)) {
  dialog_->setWindowTitle(QStringLiteral("Add cars"));
  dialog_->setCancelButtonText(QStringLiteral("Cancel"));
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setRange(0, 0);
  dialog_->setMinimumWidth(420);
  dialog_->hide();
  sinceStart_.start();
  sinceEvents_.start();
}

PackProgressDialog::~PackProgressDialog() = default;

void PackProgressDialog::reading(std::string_view where) {
  dialog_->setLabelText(QStringLiteral("Reading ") +
                        QString::fromUtf8(where.data(), static_cast<qsizetype>(where.size())));
  keepResponsive();
}

void PackProgressDialog::writing(std::string_view carName, std::size_t carsDone,
                                 std::size_t carsToWrite, std::uint64_t bytesDone,
                                 std::uint64_t bytesToWrite) {
  dialog_->setLabelText(QStringLiteral("Installing %1\n%2 of %3 cars, %4 of %5 MB")
                            .arg(platform::toDisplay(carName))
                            .arg(carsDone)
                            .arg(carsToWrite)
                            .arg(megabytes(bytesDone), megabytes(bytesToWrite)));
  // The bar counts kilobytes: a drop's bytes may pass what an int holds.
  dialog_->setRange(0, static_cast<int>(bytesToWrite / 1024 + 1));
  dialog_->setValue(static_cast<int>(bytesDone / 1024));
  keepResponsive();
}

bool PackProgressDialog::cancelRequested() {
  keepResponsive();
  return dialog_->wasCanceled();
}

// Before the dialog shows, no event is let through: the window is not to be used while the drop
// works, and the modal dialog is what keeps it so.
void PackProgressDialog::keepResponsive() {
  if (sinceEvents_.elapsed() < kEventsEveryMs) {
    return;
  }
  sinceEvents_.restart();
  if (!dialog_->isVisible() && sinceStart_.elapsed() >= kShowAfterMs) {
    dialog_->show();
  }
  if (dialog_->isVisible()) {
    QCoreApplication::processEvents();
  }
}

}  // namespace paddock
