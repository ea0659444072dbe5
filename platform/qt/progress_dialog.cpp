#include "platform/qt/progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "platform/qt/text_conversion.h"

namespace platform {
namespace {

// The bar counts in thousandths, whatever unit the work counts in.
constexpr int kSteps = 1000;

// Wide enough for a car's name and the counts under it without the dialog changing size.
constexpr int kMinimumWidth = 420;

// How often the window answers the player while the dialog is up.
constexpr qint64 kEventMilliseconds = 30;

int stepOf(std::uint64_t done, std::uint64_t total) {
  if (total == 0) {
    return 0;
  }
  return done >= total ? kSteps : static_cast<int>(done * kSteps / total);
}

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner, const QString& title, const QString& text)
    : owner_(owner), title_(title), text_(text) {
  clock_.start();
}

ProgressDialog::~ProgressDialog() {
  delete dialog_;
}

bool ProgressDialog::advance(std::uint64_t done, std::uint64_t total) {
  if (Progress* responder = ScopedProgressResponder::current()) {
    return responder->advance(done, total);
  }
  if (!dialog_) {
    if (clock_.elapsed() < kQuietMilliseconds) {
      return true;
    }
    show();
  }
  // A work that cannot tell its total yet shows a busy bar.
  int maximum = total == 0 ? 0 : kSteps;
  if (maximum != shownMaximum_) {
    shownMaximum_ = maximum;
    dialog_->setRange(0, maximum);
  }
  int step = stepOf(done, total);
  if (step != shownValue_) {
    shownValue_ = step;
    dialog_->setValue(step);
  }
  if (sinceEvents_.elapsed() >= kEventMilliseconds) {
    sinceEvents_.restart();
    QCoreApplication::processEvents();
  }
  return dialog_ && !dialog_->wasCanceled();
}

void ProgressDialog::describe(std::string_view text) {
  if (Progress* responder = ScopedProgressResponder::current()) {
    responder->describe(text);
    return;
  }
  text_ = toDisplay(text);
  if (dialog_) {
    dialog_->setLabelText(text_);
  }
}

void ProgressDialog::show() {
  dialog_ = new QProgressDialog(text_, QStringLiteral("Cancel"), 0, kSteps, owner_);
  dialog_->setMinimumWidth(kMinimumWidth);
  dialog_->setWindowTitle(title_);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(0);
  dialog_->setValue(0);
  dialog_->show();
  sinceEvents_.start();
  QCoreApplication::processEvents();
}

}  // namespace platform
