// The progress of a long piece of work on screen: a window-modal dialog with a bar, a line on
// what the work does and a Cancel button that appears only once the work has taken half a second,
// so that quick work shows nothing; while it is up, the window's events are handled a few times
// a second, so the window stays painted. The bar and the line follow the work as often as that,
// not at every report: a drop reports each 64 KiB it writes, and each change of a modal dialog's
// bar has it handle the window's events and lay its line out again. While a test has installed a
// responder, that responder answers instead.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors/progress.h"
#include "platform/errors/scoped_responder.h"

class QWidget;

namespace platform {

class ProgressDialog final : public Progress {
 public:
  // Work that takes longer than this shows its progress.
  static constexpr qint64 kQuietMilliseconds = 500;

  ProgressDialog(QWidget* owner, const QString& title, const QString& text);
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  bool advance(std::uint64_t done, std::uint64_t total) override;
  void describe(std::string_view text) override;

  // Whether the dialog has appeared.
  bool shown() const { return dialog_ != nullptr; }

 private:
  void show();
  // Brings the dialog's line, range and bar to the work's last report.
  void showReported();

  QWidget* owner_;
  QString title_;
  QString text_;
  // The line the work gave last, while the dialog does not show it yet.
  std::string reportedText_;
  bool textReported_ = false;
  int reportedValue_ = 0;
  int reportedMaximum_ = 0;
  QElapsedTimer clock_;
  QElapsedTimer sinceEvents_;
  QElapsedTimer sinceShown_;
  QPointer<QProgressDialog> dialog_;
  int shownValue_ = -1;
  int shownMaximum_ = -1;
};

// While it lives, every ProgressDialog hands its reports to the responder, which answers
// whether the work goes on.
using ScopedProgressResponder = ScopedResponder<Progress>;

}  // namespace platform
