// The "Cars at a glance" window shown, sorted and filtered: how it opens, what its two views
// show of real car files and pictures, and the order and filter the player chooses.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "tests/paddock/window/glance_fixture.h"

namespace paddock {
namespace {

// Weight, power, power rpm, torque and torque rpm. The three cars order differently by column: by
// weight light, strong, heavy (2200, 2900, 3300); by power light, heavy, strong (90, 450, 1000);
// by pounds per horsepower strong, heavy, light (2.9, 7.3, 24.4). A sort by the wrong one of these
// columns therefore shows.
const tools::CarFigures kHeavy{3300, 450, 6000, 480, 4500};
const tools::CarFigures kLight{2200, 90, 5500, 160, 3500};
const tools::CarFigures kStrong{2900, 1000, 7000, 700, 5000};

class GlanceWindowTest : public GlanceFixture {};

TEST_F(GlanceWindowTest, CtrlGOpensOneWindowAndTheMenusOfferItBesideAddCars) {
  writeCar("a.cat", kHeavy);
  open();
  // The lists' menus: "Add cars...", then this entry; the picture's menu: this entry.
  const std::pair<QWidget*, int> menus[] = {
      {form->FileListBox1, 1}, {form->FileListBox2, 1}, {form->Image1, 0}};
  for (const auto& [widget, place] : menus) {
    QList<QAction*> actions = widget->actions();
    ASSERT_GT(actions.size(), place);
    EXPECT_EQ(actions[place]->text().toStdString(), "Cars at a glance...");
    EXPECT_EQ(actions[place]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  }
  EXPECT_EQ(form->FileListBox1->actions().front()->text().toStdString(), "Add cars...");
  EXPECT_EQ(form->Image1->contextMenuPolicy(), Qt::ActionsContextMenu);

  QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
  CarsAtAGlance* first = form->carsAtAGlance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle().toStdString(), "Cars at a glance");
  form->FileListBox2->actions()[1]->trigger();
  EXPECT_EQ(form->carsAtAGlance(), first);
  EXPECT_TRUE(boxes.boxes().empty());

  // Closed, it is gone, and the next one starts afresh.
  first->close();
  EXPECT_TRUE(waitUntil([&] { return form->carsAtAGlance() == nullptr; }));
  EXPECT_TRUE(exists("a.cat"));
}

TEST_F(GlanceWindowTest, ClosingTheMainWindowClosesItAndAQuestionAnsweredNoKeepsBoth) {
  writeCar("a.cat", kHeavy);
  CarsAtAGlance& glance = openGlance();
  QPointer<CarsAtAGlance> shown = &glance;
  // No viper.car: the main window asks first.
  boxes.answerNext(platform::BoxAnswer::No);
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(shown && shown->isVisible());
  boxes.answerNext(platform::BoxAnswer::Yes);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(waitUntil([&] { return shown.isNull(); }));
  EXPECT_TRUE(exists("a.cat"));
}

TEST_F(GlanceWindowTest, ShowsEveryCarInBothStatesWithFiguresAsThePictureClickWritesThem) {
  writeCar("Beta.car", kHeavy);
  // 333.3 has no exact float: the nearest one is 333.29998779296875, which the power cell shows to
  // 15 significant digits as 333.299987792969. 2640.5 is exact and stays short.
  writeCar("alpha.cat", {2640.5f, 333.3f, 6750, 280, 5250});
  writeCar("gamma.cat", kLight);
  writeUnreadableCar("broken.car");
  CarsAtAGlance& glance = openGlance();

  EXPECT_EQ(shownNames(glance), (Names{"alpha.cat", "Beta.car", "broken.car", "gamma.cat"}));
  EXPECT_EQ(cellText(glance, "alpha.cat", CarColumn::State), "inactive");
  EXPECT_EQ(cellText(glance, "Beta.car", CarColumn::State), "active");
  EXPECT_EQ(
      shownIndexOf(glance, "Beta.car", CarColumn::State).data(Qt::ForegroundRole).value<QColor>(),
      QColor(255, 0, 0));
  EXPECT_EQ(
      shownIndexOf(glance, "alpha.cat", CarColumn::State).data(Qt::ForegroundRole).value<QColor>(),
      QColor(0, 128, 0));
  // The exact value of the stored float, as the summary box shows it.
  EXPECT_EQ(cellText(glance, "alpha.cat", CarColumn::Weight), "2640.5");
  EXPECT_EQ(cellText(glance, "alpha.cat", CarColumn::Power), "333.299987792969");
  EXPECT_EQ(cellText(glance, "Beta.car", CarColumn::PowerRpm), "6000");
  EXPECT_EQ(cellText(glance, "Beta.car", CarColumn::Torque), "480");
  EXPECT_EQ(cellText(glance, "Beta.car", CarColumn::TorqueRpm), "4500");
  // 3300 / 450 = 7.33, shown with one decimal.
  EXPECT_EQ(cellText(glance, "Beta.car", CarColumn::PoundsPerHorsepower), "7.3");
  EXPECT_EQ(shownIndexOf(glance, "Beta.car", CarColumn::Picture)
                .data(FigureLineRole)
                .toString()
                .toStdString(),
            "3300 lb, 450 hp, 480 lb-ft");

  // No figures and the reason as the tool tip; never a box.
  EXPECT_EQ(cellText(glance, "broken.car", CarColumn::Weight), "");
  EXPECT_NE(cellText(glance, "broken.car", CarColumn::Name, Qt::ToolTipRole)
                .find("\nThe figures cannot be read: Lesen nach Dateiende (EOF)"),
            std::string::npos);
  EXPECT_TRUE(boxes.boxes().empty());
  // A car that could not be read counts as done, otherwise the status would stay at 3 of 4.
  // broken.car also counts as active, since its state needs no figures: Beta.car and broken.car
  // make the 2 below.
  EXPECT_EQ(glance.readingStatus()->text().toStdString(), "Figures read: 4 of 4");
  EXPECT_NE(glance.countStatus()->text().toStdString().find("Active: 2 cars"), std::string::npos);
  EXPECT_NE(glance.countStatus()->text().toStdString().find("Inactive: 2 cars"), std::string::npos);
}

TEST_F(GlanceWindowTest, FiguresFollowTheUsersDecimalSeparator) {
  writeCar("alpha.cat", {2640.5f, 333.3f, 6750, 280, 5250});
  // The default locale belongs to the whole process: it is kept here and put back at the end,
  // because other tests expect a decimal point. It is changed before the window opens, so the
  // figures are written with it from the start: 2640.5 / 333.3 = 7.92 gives "7,9".
  QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CarsAtAGlance& glance = openGlance();
  EXPECT_EQ(cellText(glance, "alpha.cat", CarColumn::Weight), "2640,5");
  EXPECT_EQ(cellText(glance, "alpha.cat", CarColumn::PoundsPerHorsepower), "7,9");
  QLocale::setDefault(saved);
}

TEST_F(GlanceWindowTest, ColumnsSortFiguresAsNumbersNamesAsTheListsAndUnreadableCarsLast) {
  writeCar("Mid.cat", kHeavy);   // 450 hp
  writeCar("low.car", kLight);   // 90 hp
  writeCar("TOP.cat", kStrong);  // 1000 hp
  writeUnreadableCar("broken.cat");
  writeUnreadableCar("Aaa.car");
  CarsAtAGlance& glance = openGlance();
  glance.tableButton()->click();
  QHeaderView* header = glance.table()->horizontalHeader();

  struct Case {
    CarColumn column;
    Qt::SortOrder order;
    Names expected;
  };
  // As text, 1000 would come before 450 and 90; the power rows catch that. Cars without figures
  // stay last in both directions of Power, in ascending name order, so Aaa.car precedes broken.cat
  // even when the figures descend. Name and State need no figures, so there the unreadable cars
  // take their ordinary places; State ascending puts inactive before active, with names ascending
  // inside each.
  const Case cases[] = {
      {CarColumn::Power,
       Qt::AscendingOrder,
       {"low.car", "Mid.cat", "TOP.cat", "Aaa.car", "broken.cat"}},
      {CarColumn::Power,
       Qt::DescendingOrder,
       {"TOP.cat", "Mid.cat", "low.car", "Aaa.car", "broken.cat"}},
      {CarColumn::Weight,
       Qt::AscendingOrder,
       {"low.car", "TOP.cat", "Mid.cat", "Aaa.car", "broken.cat"}},
      {CarColumn::PoundsPerHorsepower,
       Qt::AscendingOrder,
       {"TOP.cat", "Mid.cat", "low.car", "Aaa.car", "broken.cat"}},
      {CarColumn::Name,
       Qt::AscendingOrder,
       {"Aaa.car", "broken.cat", "low.car", "Mid.cat", "TOP.cat"}},
      {CarColumn::Name,
       Qt::DescendingOrder,
       {"TOP.cat", "Mid.cat", "low.car", "broken.cat", "Aaa.car"}},
      {CarColumn::State,
       Qt::AscendingOrder,
       {"broken.cat", "Mid.cat", "TOP.cat", "Aaa.car", "low.car"}},
  };
  for (const Case& sorted : cases) {
    sortBy(glance, sorted.column);
    // A newly chosen column may start in either direction; choosing it again turns the order over,
    // so at most two calls reach the order wanted.
    if (header->sortIndicatorOrder() != sorted.order) {
      sortBy(glance, sorted.column);
    }
    ASSERT_EQ(header->sortIndicatorSection(), static_cast<int>(sorted.column));
    ASSERT_EQ(header->sortIndicatorOrder(), sorted.order);
    EXPECT_EQ(shownNames(glance), sorted.expected)
        << "column " << static_cast<int>(sorted.column) << " order " << sorted.order;
  }
}

TEST_F(GlanceWindowTest, TheFilterNarrowsBothViewsByNameFiguresAndState) {
  writeCar("Falcon-R.car", kStrong);   // 2900 lb, 1000 hp
  writeCar("falcon_old.cat", kLight);  // 2200 lb, 90 hp
  writeCar("Hornet.cat", kHeavy);      // 3300 lb, 450 hp
  writeUnreadableCar("wreck.cat");
  CarsAtAGlance& glance = openGlance();
  struct Case {
    const char* text;
    Names expected;
    const char* unknown;  // the line shown, empty when none
  };
  // Words narrow together: for "hp>400 lb<3000" Hornet passes the first with 450 but fails the
  // second with 3300. wreck.cat has no figures, so it fails comparisons such as hp>400. A bare
  // active asks for the state and does not bring in inactive cars; in quotes it is text sought in
  // the names, and none has it. A word not understood is reported and left out of the narrowing,
  // so "hp>fast" alone lets all four cars through.
  const Case cases[] = {
      {"", {"Falcon-R.car", "falcon_old.cat", "Hornet.cat", "wreck.cat"}, ""},
      {"FALCON", {"Falcon-R.car", "falcon_old.cat"}, ""},
      {"hp>400", {"Falcon-R.car", "Hornet.cat"}, ""},
      {"hp>400 lb<3000", {"Falcon-R.car"}, ""},
      {"hp>=450 inactive", {"Hornet.cat"}, ""},
      {"active", {"Falcon-R.car"}, ""},
      {"lbhp<5", {"Falcon-R.car"}, ""},
      {"falcon inactive", {"falcon_old.cat"}, ""},
      {"unreadable", {"wreck.cat"}, ""},
      {"\"active\"", {}, ""},
      {"hp>400 xyz>3", {"Falcon-R.car", "Hornet.cat"}, "unknown: xyz>3"},
      {"hp>fast",
       {"Falcon-R.car", "falcon_old.cat", "Hornet.cat", "wreck.cat"},
       "unknown: hp>fast"},
  };
  for (const Case& filtered : cases) {
    // keyClicks adds to what the field holds, so the text of the previous case has to go first.
    glance.filterField()->clear();
    QTest::keyClicks(glance.filterField(), QString::fromUtf8(filtered.text));
    EXPECT_EQ(shownNames(glance), filtered.expected) << filtered.text;
    EXPECT_EQ(glance.unknownWords()->isVisibleTo(&glance), *filtered.unknown != '\0')
        << filtered.text;
    if (*filtered.unknown != '\0') {
      EXPECT_EQ(glance.unknownWords()->text().toStdString(), filtered.unknown);
    }
    // Both views show what the filter lets through.
    EXPECT_EQ(glance.tiles()->model()->rowCount(), static_cast<int>(filtered.expected.size()));
    EXPECT_EQ(glance.table()->model()->rowCount(), static_cast<int>(filtered.expected.size()));
  }
  EXPECT_NE(glance.filterField()->toolTip().toStdString().find("hp>400 lb<3000"),
            std::string::npos);
}

TEST_F(GlanceWindowTest, NamesAreFilteredByWindowsCaseRule) {
#ifdef _WIN32
  GTEST_SKIP() << "names are bytes of the ANSI code page on Windows, which has no Kelvin sign";
#endif
  // The Kelvin sign is no K under Windows' rule, and the sharp s has no capital there.
  writeCar(
      "\xE2\x84\xAA"
      "elvin.cat",
      kHeavy);
  writeCar("Kelvin.cat", kHeavy);
  writeCar(
      "stra\xC3\x9F"
      "e.cat",
      kLight);
  CarsAtAGlance& glance = openGlance();
  // Both names look alike, but k matches the plain K alone. Unicode case folding would turn the
  // Kelvin sign into k as well and show both cars.
  QTest::keyClicks(glance.filterField(), QStringLiteral("kELVIN"));
  EXPECT_EQ(shownNames(glance), (Names{"Kelvin.cat"}));
  glance.filterField()->clear();
  QTest::keyClicks(glance.filterField(), QString::fromUtf8("STRA\xC3\x9F"));
  EXPECT_EQ(shownNames(glance), (Names{"stra\xC3\x9F"
                                       "e.cat"}));
  glance.filterField()->clear();
  // Sharp s is not spelled out as SS for the comparison, so this finds nothing, while the sharp s
  // itself matched above.
  QTest::keyClicks(glance.filterField(), QStringLiteral("STRASSE"));
  EXPECT_EQ(shownNames(glance), Names{});
}

TEST_F(GlanceWindowTest, TilesShowPicturesAtTheZoomsSizeThePlaceholderAndWhyAPictureIsMissing) {
  writeCar("framed.cat", kHeavy);
  writePicture("framed.jpg", QSize(320, 240));
  writeCar("tall.cat", kHeavy);
  writePicture("tall.jpg", QSize(100, 400));
  writeCar("bare.cat", kLight);
  writeCar("damaged.car", kStrong);
  folder.write("damaged.jpg", "no JPEG at all");
  CarsAtAGlance& glance = openGlance();
  // Pictures arrive later than the rows, so this waits for the first image that is not null. It
  // does not wait for a given size: after a zoom the model must give no image of the former size,
  // or the checks below would see it. EXPECT is used because ASSERT does not compile in a lambda
  // that returns a value.
  auto tilePicture = [&](const std::string& name) {
    QModelIndex at = shownIndexOf(glance, name, CarColumn::Picture);
    QImage picture;
    EXPECT_TRUE(waitUntil([&] {
      picture = at.data(TilePictureRole).value<QImage>();
      return !picture.isNull();
    })) << name;
    return picture;
  };
  struct Case {
    int step;
    QSize framed;
    QSize tall;
  };
  // The pictures are fitted into 80x60, 160x120 and 320x240 at steps 0, 2 and 4 with their
  // proportions kept. tall.jpg is 1:4, so the height decides: at step 0, 60 high gives 60 / 4 = 15
  // wide.
  const Case cases[] = {
      {0, {80, 60}, {15, 60}}, {2, {160, 120}, {30, 120}}, {4, {320, 240}, {60, 240}}};
  for (const Case& zoom : cases) {
    glance.zoom()->setValue(zoom.step);
    EXPECT_EQ(tilePicture("framed.cat").size(), zoom.framed) << zoom.step;
    EXPECT_EQ(tilePicture("tall.cat").size(), zoom.tall) << zoom.step;
    // The placeholder is smaller than every box: it keeps its size.
    EXPECT_EQ(tilePicture("bare.cat").size(), kPlaceholderSize);
    EXPECT_EQ(tilePicture("damaged.car").size(), kPlaceholderSize);
  }
  EXPECT_NE(cellText(glance, "damaged.car", CarColumn::Name, Qt::ToolTipRole)
                .find("The picture cannot be shown: JPEG-Fehler #"),
            std::string::npos);
  // The whole text is compared: a car with no picture file gets the placeholder without a reason,
  // unlike damaged.car, whose file is there but cannot be decoded.
  EXPECT_EQ(cellText(glance, "bare.cat", CarColumn::Name, Qt::ToolTipRole),
            "bare.cat\n2200 lb, 90 hp at 5500 rpm, 160 lb-ft at 3500 rpm");

  // Ctrl and the wheel zoom as the slider does.
  glance.zoom()->setValue(1);
  QWidget* viewport = glance.tiles()->viewport();
  QPoint at = viewport->rect().center();
  // 120 in the angle delta is one notch of a usual wheel, away from the user; with Ctrl held it
  // moves the slider one step, from 1 to 2. It goes to the viewport, where a scroll area receives
  // its wheel events.
  QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(glance.zoom()->value(), 2);

  // The table shows them small.
  glance.tableButton()->click();
  QModelIndex small = shownIndexOf(glance, "framed.cat", CarColumn::Picture);
  EXPECT_TRUE(waitUntil([&] { return !small.data(Qt::DecorationRole).value<QImage>().isNull(); }));
  EXPECT_EQ(small.data(Qt::DecorationRole).value<QImage>().size(), QSize(48, 36));
  EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace paddock
