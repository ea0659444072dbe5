// Cars from downloads in the real window: file URLs dropped on either list through Qt's drag
// and drop events, the lists' "Add cars..." menu with its file dialog, the review answered
// through its seam, and the one summary box.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <utility>

#include "paddock/window/pack_review_dialog.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/text_conversion.h"
#include "platform/text/unicode_names.h"
#include "platform/trash/system_trash.h"
#include "tests/paddock/packs/pack_builder.h"
#include "tests/paddock/window/window_fixture.h"
#include "tests/support/recording_trash.h"

namespace paddock {
namespace {

using testing_support::carBytes;
using testing_support::packFile;
using testing_support::PackFormat;

// Records each review, with the car column's text of each row of its dialog, and answers from a
// script: install the cars of free names, and those of taken names by the choice given (skip
// or a free name), or cancel.
class RecordingReview : public PackReview {
 public:
  std::optional<std::vector<packs::CarChoice>> review(packs::ReviewedDrop& drop) override {
    plans.push_back(drop.plan);
    PackReviewDialog dialog(drop, ReviewLook{});
    rowTexts.emplace_back();
    for (int row = 0; row < dialog.cars->rowCount(); ++row) {
      rowTexts.back().push_back(
          dialog.cars->item(row, PackReviewDialog::NameColumn)->text().toStdString());
    }
    std::optional<packs::ConflictChoice> answer = packs::ConflictChoice::Skip;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (!answer) {
      return std::nullopt;
    }
    std::vector<packs::CarChoice> choices = packs::defaultChoices(drop.plan);
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (drop.plan.cars[i].group != packs::CarGroup::NameTaken) {
        continue;
      }
      if (replaceTaken) {
        choices[i] = packs::CarChoice::Replace;
      } else if (*answer == packs::ConflictChoice::FreeName) {
        choices[i] = packs::CarChoice::FreeName;
      }
    }
    return choices;
  }

  bool replaceTaken = false;  // every taken name is replaced

  std::vector<packs::PackPlan> plans;
  std::vector<std::vector<std::string>> rowTexts;
  std::deque<std::optional<packs::ConflictChoice>> answers;
};

// Whether a progress dialog is on screen.
bool progressOnScreen() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QProgressDialog*>(widget) != nullptr && widget->isVisible()) {
      return true;
    }
  }
  return false;
}

// Records, with each box, whether a progress dialog was still on screen under it.
class BoxesOverProgress : public testing_support::RecordingMessageBoxes {
 public:
  platform::BoxAnswer show(const platform::Box& box) override {
    progressShown.push_back(progressOnScreen());
    return RecordingMessageBoxes::show(box);
  }

  std::vector<bool> progressShown;
};

// A review that the player reads for a while, longer than a progress dialog keeps quiet; it
// records whether a progress dialog was on screen under it.
class SlowReview : public RecordingReview {
 public:
  std::optional<std::vector<packs::CarChoice>> review(packs::ReviewedDrop& drop) override {
    progressShown.push_back(progressOnScreen());
    std::this_thread::sleep_for(
        std::chrono::milliseconds(platform::ProgressDialog::kQuietMilliseconds + 200));
    return RecordingReview::review(drop);
  }

  std::vector<bool> progressShown;
};

class PackDropTest : public WindowFixture {
 protected:
  // Drops the files on the list as a file manager does; says whether the list took them.
  bool dropFiles(platform::FileListBox* list, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
      urls.push_back(QUrl::fromLocalFile(platform::toDisplay(path)));
    }
    data.setUrls(urls);
    return dropData(list, data);
  }

  bool dropData(platform::FileListBox* list, QMimeData& data) {
    QPoint at(20, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    if (!enter.isAccepted()) {
      return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }

  std::string falconPack() {
    std::string path = downloads.path() + "/falcon.zip";
    testing_support::writePack(path, PackFormat::Zip,
                               {packFile("Falcon-R/Falcon-R.car", carBytes("Falcon-R")),
                                packFile("Falcon-R/Falcon-R.jpg", pictureBytes())});
    return path;
  }

  // A picture of its own size, so that the preview shows it without an error.
  static std::string pictureBytes() {
    tools::Picture picture{24, 18, tools::PixelKind::Rgb, {}};
    picture.pixels.assign(24 * 18 * 3, 120);
    std::vector<unsigned char> bytes = tools::encodeJpeg(picture);
    return std::string(bytes.begin(), bytes.end());
  }

  static QAction* addCarsAction(platform::FileListBox* list) {
    for (QAction* action : list->actions()) {
      if (action->text() == QStringLiteral("Add cars...")) {
        return action;
      }
    }
    return nullptr;
  }

  // Every name in the car folder, hidden ones too.
  std::set<std::string> everyName() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  testing_support::TempFolder downloads;
  RecordingReview review;
  ScopedReviewResponder reviewResponder{review};
};

struct ListCase {
  const char* label;
  bool active;
  const char* installed;
};

class PackDropOnList : public PackDropTest, public ::testing::WithParamInterface<ListCase> {};

// Each list installs in its own state, selects the new car and names it under the picture.
TEST_P(PackDropOnList, DroppedPackIsReviewedInstalledAndSelected) {
  const ListCase& c = GetParam();
  writeFiles({"viper.car"});
  open();
  platform::FileListBox* list = c.active ? form->FileListBox2 : form->FileListBox1;

  ASSERT_TRUE(dropFiles(list, {falconPack()}));
  ASSERT_TRUE(waitUntil([&] { return !boxes.boxes().empty(); }));

  ASSERT_EQ(review.plans.size(), 1u);
  EXPECT_EQ(review.plans[0].count(packs::CarGroup::Install), 1u);
  EXPECT_EQ(folder.read(c.installed), carBytes("Falcon-R"));
  EXPECT_EQ(folder.read("Falcon-R.jpg"), pictureBytes());
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Information);
  EXPECT_EQ(boxes.boxes()[0].text.rfind("Installed: 1 car.", 0), 0u) << boxes.boxes()[0].text;
  int row = rowOf(list, c.installed);
  ASSERT_GE(row, 0);
  EXPECT_TRUE(list->isSelected(row));
  EXPECT_EQ(list->focusedRow(), row);
  EXPECT_EQ(textOf(form->Label5), c.installed);
  EXPECT_EQ(form->Image1->pictureSize(), QSize(24, 18));
}

const ListCase kLists[] = {{"inactive list", false, "Falcon-R.cat"},
                           {"active list", true, "Falcon-R.car"}};
INSTANTIATE_TEST_SUITE_P(Lists, PackDropOnList, ::testing::ValuesIn(kLists));

// Packs named on the command line, or passed by the desktop launcher, go through the same review
// into the inactive list, whichever list has the focus.
TEST_F(PackDropTest, FilesNamedOnTheCommandLineAreInstalledAsInactiveCars) {
  writeFiles({"viper.car"});
  open();
  form->openFiles({falconPack()});
  ASSERT_EQ(review.plans.size(), 1u);
  EXPECT_EQ(folder.read("Falcon-R.cat"), carBytes("Falcon-R"));
  EXPECT_FALSE(folder.exists("Falcon-R.car"));
  EXPECT_EQ(textOf(form->Label5), "Falcon-R.cat");
  EXPECT_EQ(boxes.boxes().back().kind, platform::BoxKind::Information);
}

// The drop's progress is gone before the review and before the summary, on every way in: a bar
// left behind a box, with a Cancel that does nothing, only confuses.
TEST_F(PackDropTest, TheProgressIsClosedBeforeTheBoxesThatFollowIt) {
  writeFiles({"viper.car"});
  open();
  for (bool commandLine : {true, false}) {
    SCOPED_TRACE(commandLine ? "command line" : "drop");
    BoxesOverProgress watched;
    platform::ScopedBoxResponder watchedResponder(watched);
    SlowReview slow;
    ScopedReviewResponder slowResponder(slow);
    std::filesystem::remove(folder / "Falcon-R.cat");
    std::filesystem::remove(folder / "Falcon-R.jpg");
    if (commandLine) {
      form->openFiles({falconPack()});
    } else {
      ASSERT_TRUE(dropFiles(form->FileListBox1, {falconPack()}));
    }
    ASSERT_TRUE(waitUntil([&] { return !watched.boxes().empty(); }));
    EXPECT_EQ(slow.progressShown, std::vector<bool>{false});
    EXPECT_EQ(watched.progressShown, std::vector<bool>{false});
    EXPECT_EQ(folder.read("Falcon-R.cat"), carBytes("Falcon-R"));
  }
}

// The review and the summary show names as the files get them, also on Windows, where names are
// bytes in the ANSI code page and the texts of a drop are UTF-8.
TEST_F(PackDropTest, NamesWithoutTheUtf8FlagReadAsTheFilesGetThem) {
  const std::string kKaefer =
      "K\xC3\xA4"
      "fer Turbo";  // "Käfer Turbo" in UTF-8
  const std::string kSenorita = "Se\xC3\xB1orita";
  std::string path = downloads.path() + "/names.zip";
  testing_support::writePack(
      path, PackFormat::ZipCp437,
      {packFile(kKaefer + ".car", carBytes("K")), packFile(kKaefer + ".jpg", pictureBytes()),
       packFile(kSenorita + ".car", carBytes("S"))});
  writeFiles({"viper.car"});
  open();
  form->openFiles({path});

  EXPECT_EQ(folder.read(platform::nameFromUtf8(kKaefer + ".cat")), carBytes("K"));
  ASSERT_EQ(review.rowTexts.size(), 1u);
  const std::vector<std::string>& rows = review.rowTexts[0];
  EXPECT_NE(
      std::find(rows.begin(), rows.end(), kKaefer + ".cat\nfrom names.zip: " + kKaefer + ".car"),
      rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      kSenorita + ".cat\nfrom names.zip: " + kSenorita + ".car"),
            rows.end());
  ASSERT_FALSE(boxes.boxes().empty());
  QString summary = platform::toDisplay(boxes.boxes().back().text);
  EXPECT_TRUE(summary.contains(QString::fromStdString(kKaefer + ".cat"))) << summary.toStdString();
  EXPECT_TRUE(summary.contains(QString::fromStdString(kSenorita + ".cat")))
      << summary.toStdString();
}

// A pack's picture that is no JPEG stays out: the new car shows no error box, and the summary
// says why in English.
TEST_F(PackDropTest, APictureThatIsNoJpegBringsNoErrorBox) {
  std::string path = downloads.path() + "/png.zip";
  testing_support::writePack(path, PackFormat::Zip,
                             {packFile("Falcon-R.car", carBytes("Falcon-R")),
                              packFile("Falcon-R.jpg", "\x89PNG\r\n\x1a\n not a JPEG")});
  writeFiles({"viper.car"});
  open();
  form->openFiles({path});

  EXPECT_EQ(folder.read("Falcon-R.cat"), carBytes("Falcon-R"));
  EXPECT_FALSE(folder.exists("Falcon-R.jpg"));
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, platform::BoxKind::Information);
  EXPECT_NE(boxes.boxes()[0].text.find("it is not a JPEG picture"), std::string::npos)
      << boxes.boxes()[0].text;
}

// A car copied in just before the drop, before the window has followed the folder, is in the
// review all the same, its name taken by other bytes; and the lists show it even when the review
// is cancelled.
TEST_F(PackDropTest, ACarCopiedInJustBeforeTheDropIsInTheReviewAndTheList) {
  writeFiles({"viper.car"});
  open();
  folder.write("falcon-r.car", "another car");
  review.answers.push_back(std::nullopt);
  form->openFiles({falconPack()});
  ASSERT_EQ(review.plans.size(), 1u);
  EXPECT_EQ(review.plans[0].count(packs::CarGroup::NameTaken), 1u);
  EXPECT_EQ(review.plans[0].count(packs::CarGroup::Install), 0u);
  EXPECT_EQ(form->FileListBox2->names(), (Names{"falcon-r.car", "viper.car"}));
  EXPECT_EQ(textOf(form->Label7), "2 cars");
  EXPECT_EQ(folder.read("falcon-r.car"), "another car");
  EXPECT_FALSE(folder.exists("Falcon-R.cat"));
}

// Every new car is selected wherever it falls among the cars there before, which stay unselected
// with the selection they had lost in the re-read; the last car written is focused and named.
TEST_F(PackDropTest, EveryNewCarIsSelectedAndTheLastWrittenIsFocused) {
  writeFiles({"viper.car", "b.cat", "d.cat", "f.cat"});
  open();
  select(form->FileListBox1, {"d.cat"});
  std::string path = downloads.path() + "/four.zip";
  testing_support::writePack(path, PackFormat::Zip,
                             {packFile("c.car", carBytes("c")), packFile("a.car", carBytes("a")),
                              packFile("h.car", carBytes("h")), packFile("g.car", carBytes("g"))});
  ASSERT_TRUE(dropFiles(form->FileListBox1, {path}));
  ASSERT_TRUE(waitUntil([&] { return !boxes.boxes().empty(); }));
  ASSERT_EQ(form->FileListBox1->names(),
            (Names{"a.cat", "b.cat", "c.cat", "d.cat", "f.cat", "g.cat", "h.cat"}));
  EXPECT_EQ(form->FileListBox1->selection(),
            (std::vector<bool>{true, false, true, false, false, true, true}));
  EXPECT_EQ(form->FileListBox1->focusedRow(), 5);
  EXPECT_EQ(textOf(form->Label5), "g.cat");
  EXPECT_EQ(textOf(form->Label6), "7 cars");
}

// The progress of a drop that takes its time: the window handles its events meanwhile, as the
// progress dialog on screen lets it, and a car comes into the folder behind its back.
class SlowProgress : public platform::Progress {
 public:
  explicit SlowProgress(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}

  bool advance(std::uint64_t, std::uint64_t) override {
    if (meanwhile_) {
      std::exchange(meanwhile_, nullptr)();
      // The whole delay of the folder watcher and some.
      QTest::qWait(1000);
    }
    return true;
  }

 private:
  std::function<void()> meanwhile_;
};

// The lists do not follow the folder in the midst of a drop: the drop re-reads them once at its
// end, the car copied in meanwhile among them.
TEST_F(PackDropTest, TheListsChangeOnceADropHasEnded) {
  writeFiles({"viper.car"});
  open();
  QSignalSpy announcements(form.get(), &TForm1::carListsChanged);
  SlowProgress slow([this] { folder.write("other.cat"); });
  platform::ScopedProgressResponder progressResponder{slow};
  form->openFiles({falconPack()});
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(announcements.count(), 1);
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Falcon-R.cat", "other.cat"}));
  EXPECT_EQ(textOf(form->Label6), "2 cars");
}

// Cancel in the review writes nothing and shows no box.
TEST_F(PackDropTest, CancelledReviewWritesNothing) {
  open();
  review.answers.push_back(std::nullopt);
  ASSERT_TRUE(dropFiles(form->FileListBox1, {falconPack()}));
  QApplication::processEvents();
  EXPECT_EQ(review.plans.size(), 1u);
  EXPECT_FALSE(folder.exists("Falcon-R.cat"));
  EXPECT_TRUE(boxes.boxes().empty());
}

// A car put in the place of the folder's car of its name: the older car and picture go to the
// trash, the summary says so, and undo brings them back.
TEST_F(PackDropTest, AReplacedCarGoesToTheTrashAndUndoBringsItBack) {
  testing_support::TempFolder trashFolder;
  testing_support::RecordingTrash trash{trashFolder.path()};
  platform::ScopedTrashResponder trashResponder{trash};
  writeFiles({"viper.car"});
  folder.write("Falcon-R.cat", "the older Falcon");
  writePicture("Falcon-R.jpg", QSize(30, 20));
  std::string olderPicture = folder.read("Falcon-R.jpg");
  review.replaceTaken = true;
  open();
  form->openFiles({falconPack()});

  EXPECT_EQ(folder.read("Falcon-R.cat"), carBytes("Falcon-R"));
  EXPECT_EQ(folder.read("Falcon-R.jpg"), pictureBytes());
  EXPECT_EQ(trash.moved(), (Names{"Falcon-R.cat", "Falcon-R.jpg"}));
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_NE(boxes.boxes().back().text.find(
                "in the place of older cars, which are in the trash: 1 car.\n    Falcon-R.cat"),
            std::string::npos)
      << boxes.boxes().back().text;

  form->undoLastAction();
  EXPECT_EQ(folder.read("Falcon-R.cat"), "the older Falcon");
  EXPECT_EQ(folder.read("Falcon-R.jpg"), olderPicture);
  EXPECT_EQ(form->FileListBox1->names(), (Names{"Falcon-R.cat"}));
}

// Cancel leaves nothing, not even a hidden file: what the review wrote goes with it.
TEST_F(PackDropTest, CancelledReviewLeavesNoFileAtAll) {
  writeFiles({"viper.car"});
  open();
  std::set<std::string> before = everyName();
  review.answers.push_back(std::nullopt);
  form->openFiles({falconPack()});
  EXPECT_EQ(review.plans.size(), 1u);
  EXPECT_EQ(everyName(), before);
}

// A drop without cars: one warning naming what was dropped, no review.
TEST_F(PackDropTest, ADropWithoutCarsNamesTheFile) {
  open();
  downloads.write("notes.txt", "no car here");
  ASSERT_TRUE(dropFiles(form->FileListBox2, {downloads / "notes.txt"}));
  ASSERT_TRUE(waitUntil([&] { return !boxes.boxes().empty(); }));
  EXPECT_TRUE(review.plans.empty());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"No car found in notes.txt."});
}

// Links to web pages are no files; during a set review the lists take no files at all.
TEST_F(PackDropTest, WhatTheListsRefuse) {
  open();
  QMimeData web;
  web.setUrls({QUrl(QStringLiteral("https://example.org/falcon.zip"))});
  EXPECT_FALSE(dropData(form->FileListBox1, web));

  folder.write("set1.set", "viper.car\r\n");
  dialogs.chooseNext(folder / "set1.set");
  press(form->Button4);
  ASSERT_TRUE(form->ListBox1->isVisible());
  EXPECT_FALSE(dropFiles(form->FileListBox1, {falconPack()}));
  EXPECT_FALSE(dropFiles(form->FileListBox2, {falconPack()}));
}

// The lists' menu has one entry, whose dialog chooses several files, archives among them.
TEST_F(PackDropTest, AddCarsMenuOpensAFileDialog) {
  open();
  for (platform::FileListBox* list : {form->FileListBox1, form->FileListBox2}) {
    // The menu's first entry; the trash and undo follow it.
    ASSERT_FALSE(list->actions().isEmpty());
    ASSERT_EQ(list->actions().front(), addCarsAction(list));
    ASSERT_NE(addCarsAction(list), nullptr);
  }
  dialogs.chooseNext(falconPack());
  addCarsAction(form->FileListBox2)->trigger();

  ASSERT_EQ(dialogs.requests().size(), 1u);
  EXPECT_NE(dialogs.requests()[0].filter.find("*.zip"), std::string::npos);
  EXPECT_NE(dialogs.requests()[0].filter.find("All files|*"), std::string::npos);
  EXPECT_EQ(folder.read("Falcon-R.car"), carBytes("Falcon-R"));
}

}  // namespace
}  // namespace paddock
