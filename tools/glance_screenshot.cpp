// Opens Paddock on a game folder with its "Cars at a glance" window, waits until every figure
// and the pictures in view are read, and saves a picture of each of its two views:
//   glance_screenshot GAME_FOLDER TILES.png TABLE.png
// Run on a real or virtual X display, for the fonts a player sees.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <cstdio>

#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/main_window.h"

namespace {

// Lets the reading go on until the window has shown everything it is going to.
void settle(paddock::CarsAtAGlance& glance) {
  QElapsedTimer clock;
  clock.start();
  int lastCached = -1;
  int steady = 0;
  while (clock.elapsed() < 10000 && steady < 20) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
    glance.repaint();
    int cached = glance.cars()->cachedPictures();
    bool done =
        glance.cars()->figuresReadCount() == static_cast<std::size_t>(glance.cars()->rowCount());
    steady = done && cached == lastCached ? steady + 1 : 0;
    lastCached = cached;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: glance_screenshot GAME_FOLDER TILES.png TABLE.png\n");
    return 2;
  }
  QApplication application(argc, argv);
  paddock::TForm1 form(argv[1]);
  form.show();
  form.openCarsAtAGlance();
  paddock::CarsAtAGlance& glance = *form.carsAtAGlance();
  glance.resize(1100, 660);
  settle(glance);
  bool saved = glance.grab().save(QString::fromLocal8Bit(argv[2]));
  glance.tableButton()->click();
  settle(glance);
  saved = glance.grab().save(QString::fromLocal8Bit(argv[3])) && saved;
  return saved ? 0 : 1;
}
