// Start-up of the patcher: the application with its title and icon, and its one window.
#include <QApplication>
#include <QIcon>

#include "gridfill/window/patcher_window.h"
#include "platform/qt/text_conversion.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(platform::toDisplay(gridfill::kProgramTitle));
  QApplication::setApplicationDisplayName(platform::toDisplay(gridfill::kProgramTitle));
  QApplication::setWindowIcon(QIcon(":/gridfill/gridfill.png"));

  gridfill::TForm1 window;
  window.show();
  return QApplication::exec();
}
