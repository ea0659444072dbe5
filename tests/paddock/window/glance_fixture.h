// The main window with its "Cars at a glance" window open on a temporary car folder of real car
// files and pictures, and the gestures the tests of that window use.
#pragma once

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <filesystem>
#include <string>

#include "paddock/window/glance/car_sort_filter.h"
#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "tests/paddock/window/window_fixture.h"
#include "tools/sample_car_file.h"

namespace paddock {

class GlanceFixture : public WindowFixture {
 protected:
  void writeCar(const std::string& name, const tools::CarFigures& figures,
                std::size_t size = 4096) {
    tools::writeBytes(folder / name, tools::makeCarFile(figures, name, size));
  }

  // A file the figures cannot be read from: too short for the block of figures.
  void writeUnreadableCar(const std::string& name) { folder.write(name, "too short"); }

  // Opens the main window and, by Ctrl+G, the glance window; waits until every figure is read.
  CarsAtAGlance& openGlance() {
    open();
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    CarsAtAGlance* glance = form->carsAtAGlance();
    EXPECT_NE(glance, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(glance));
    EXPECT_TRUE(waitUntil([&] { return allFiguresRead(*glance); }));
    return *glance;
  }

  static bool allFiguresRead(const CarsAtAGlance& glance) {
    return glance.cars()->figuresReadCount() == static_cast<std::size_t>(glance.cars()->rowCount());
  }

  // The names as the views show them now, top to bottom.
  static Names shownNames(const CarsAtAGlance& glance) {
    Names names;
    const CarSortFilter& shown = *glance.shown();
    for (int row = 0; row < shown.rowCount(); ++row) {
      names.push_back(
          shown.index(row, static_cast<int>(CarColumn::Name)).data().toString().toStdString());
    }
    return names;
  }

  static QModelIndex shownIndexOf(const CarsAtAGlance& glance, const std::string& name,
                                  CarColumn column = CarColumn::Name) {
    const CarSortFilter& shown = *glance.shown();
    for (int row = 0; row < shown.rowCount(); ++row) {
      if (shown.index(row, static_cast<int>(CarColumn::Name)).data().toString().toStdString() ==
          name) {
        return shown.index(row, static_cast<int>(column));
      }
    }
    return {};
  }

  static std::string cellText(const CarsAtAGlance& glance, const std::string& name,
                              CarColumn column, int role = Qt::DisplayRole) {
    return shownIndexOf(glance, name, column).data(role).toString().toStdString();
  }

  // Clicks a car's row in the table, with Control or Shift when asked.
  void clickRow(CarsAtAGlance& glance, const std::string& name,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTableView* table = glance.table();
    QModelIndex at = shownIndexOf(glance, name);
    ASSERT_TRUE(at.isValid()) << name;
    table->scrollTo(at);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->visualRect(at).center());
  }

  void clickTile(CarsAtAGlance& glance, const std::string& name,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QListView* tiles = glance.tiles();
    QModelIndex at = shownIndexOf(glance, name, CarColumn::Picture);
    ASSERT_TRUE(at.isValid()) << name;
    tiles->scrollTo(at);
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, modifiers, tiles->visualRect(at).center());
  }

  void doubleClickTile(CarsAtAGlance& glance, const std::string& name) {
    QListView* tiles = glance.tiles();
    QModelIndex at = shownIndexOf(glance, name, CarColumn::Picture);
    ASSERT_TRUE(at.isValid()) << name;
    tiles->scrollTo(at);
    QTest::mouseDClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                       tiles->visualRect(at).center());
  }

  void sortBy(CarsAtAGlance& glance, CarColumn column) {
    QHeaderView* header = glance.table()->horizontalHeader();
    int section = static_cast<int>(column);
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
               header->height() / 2));
  }

  bool exists(const std::string& name) { return std::filesystem::exists(folder / name); }
};

}  // namespace paddock
