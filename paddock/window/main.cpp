// Paddock, the car manager: one window on the car folder, which is the working folder it is
// started in.
#include <QApplication>
#include <QIcon>

#include "paddock/window/main_window.h"
#include "platform/qt/text_conversion.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(platform::toDisplay(paddock::kProgramTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/paddock.png")));
  paddock::TForm1 form;
  form.show();
  return QApplication::exec();
}
