// The click on the car picture: the performance figures of the car that Label5 names, in an
// information box, written with the user's decimal separator.
#include <QEvent>
#include <QLocale>

#include "paddock/car_spec/car_spec_reader.h"
#include "paddock/window/main_window.h"

namespace paddock {
namespace {

// The first character of the locale's decimal point; a point where it is none that an 8-bit
// figure text can hold.
char decimalSeparatorOf(const QLocale& locale) {
  QString point = locale.decimalPoint();
  char separator = point.isEmpty() ? '\0' : point.front().toLatin1();
  return separator > 0 ? separator : '.';
}

}  // namespace

void TForm1::Image1Click() {
  if (std::optional<std::string> summary = carSummary(CarFolder, label5Text_, decimalSeparator_)) {
    boxes_.information(*summary);
  }
}

void TForm1::readDecimalSeparator() {
  decimalSeparator_ = decimalSeparatorOf(QLocale());
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    readDecimalSeparator();
  }
  QWidget::changeEvent(event);
}

}  // namespace paddock
