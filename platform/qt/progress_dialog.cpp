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
  // A work that cannot tell its total yet shows a busy bar.
  reportedMaximum_ = total == 0 ? 0 : kSteps;
  reportedValue_ = stepOf(done, total);
  if (!dialog_) {
    if (clock_.elapsed() < kQuietMilliseconds) {
      return true;
    }
    show();
  }
  // A change between a busy bar and a counted one shows at once, with the line that says so.
  if (reportedMaximum_ != shownMaximum_ || sinceShown_.elapsed() >= kEventMilliseconds) {
    showReported();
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
  reportedText_.assign(text);
  textReported_ = true;
}

void ProgressDialog::showReported() {
  sinceShown_.restart();
  if (!dialog_) {
    return;
  }
  if (textReported_) {
    textReported_ = false;
    text_ = toDisplay(reportedText_);
    dialog_->setLabelText(text_);
  }
  if (reportedMaximum_ != shownMaximum_) {
    shownMaximum_ = reportedMaximum_;
    dialog_->setRange(0, shownMaximum_);
  }
  // A modal dialog handles the window's events as its bar moves; the dialog may be gone after.
  if (dialog_ && reportedValue_ != shownValue_) {
    shownValue_ = reportedValue_;
    dialog_->setValue(shownValue_);
  }
}

void ProgressDialog::show() {
  if (textReported_) {
    textReported_ = false;
    text_ = toDisplay(reportedText_);
  }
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
  sinceShown_.start();
  QCoreApplication::processEvents();
}

}  // namespace platform
