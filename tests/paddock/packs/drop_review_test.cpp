// The review that reads a drop once: what it shows of each car (figures, a small picture), the
// choices it installs by, that the install reads nothing of the pack again, and that a review
// let go leaves nothing in the car folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/install_journal.h"
#include "paddock/packs/pack_texts.h"
#include "paddock/packs/reviewed_install.h"
#include "tests/paddock/packs/folder_trash.h"
#include "tests/paddock/packs/pack_fixture.h"
#include "tools/jpeg_writer.h"
#include "tools/sample_car_file.h"

#ifndef _WIN32
#include <sys/syscall.h>

#include <cerrno>

#include "tests/support/refused_calls_linux.h"
#endif

namespace paddock::packs {
namespace {

std::string bytesOf(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string carFile(float weight, std::string_view title) {
  return bytesOf(tools::makeCarFile({weight, 450, 6000, 480, 4500}, title, 20000));
}

std::string picture(int width, int height, unsigned char shade) {
  tools::Picture pixels{width, height, tools::PixelKind::Rgb, {}};
  pixels.pixels.assign(std::size_t(width) * height * 3, shade);
  return bytesOf(tools::encodeJpeg(pixels));
}

std::string readPath(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

float figure(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

const std::string kZephyrNew = carFile(3100, "Zephyr v2");
const std::string kZephyrOld = carFile(3000, "Zephyr v1");
const std::string kFalcon = carFile(2900, "Falcon");
const std::string kZephyrNewPicture = picture(320, 200, 200);
const std::string kZephyrOldPicture = picture(64, 40, 30);

class DropReviewTest : public PackTest {
 protected:
  ReviewedDrop review(const std::vector<std::string>& paths, ReviewOptions options = {},
                      CarState state = CarState::Inactive) {
    return reviewDrop(paths, index, state, options);
  }

  InstallReport installChosen(ReviewedDrop& drop, const std::vector<CarChoice>& choices) {
    return installReviewed(drop, choices, index, trash);
  }

  // The old Zephyr with its picture in the car folder; a pack of the new one and a Falcon.
  std::string updatePack() {
    cars.write("Zephyr.cat", kZephyrOld);
    cars.write("Zephyr.jpg", kZephyrOldPicture);
    index.reread();
    return pack(
        "update.zip", PackFormat::Zip,
        {packFile("cars/Zephyr.car", kZephyrNew), packFile("cars/Zephyr.jpg", kZephyrNewPicture),
         packFile("cars/Falcon.car", kFalcon)});
  }

  std::size_t carNumber(const ReviewedDrop& drop, const std::string& stem) const {
    for (std::size_t i = 0; i < drop.plan.cars.size(); ++i) {
      if (drop.plan.cars[i].stem == stem) {
        return i;
      }
    }
    ADD_FAILURE() << "no car " << stem;
    return 0;
  }

  std::size_t hiddenTemporaries() const {
    std::size_t count = 0;
    for (const auto& [name, bytes] : snapshot()) {
      count += platform::isNewFileTemporaryName(name) ? 1 : 0;
    }
    return count;
  }

  platform::FolderIndex index{cars.path()};
  FolderTrash trash;
};

TEST_F(DropReviewTest, EachCarComesWithItsFiguresAndASmallPicture) {
  std::string zip =
      pack("pack.zip", PackFormat::Zip,
           {packFile("Zephyr.car", kZephyrNew), packFile("Zephyr.jpg", kZephyrNewPicture),
            packFile("Blank.car", carBytes("no figures in here", 64)),
            packFile("Blank.jpg", std::string("\xFF\xD8 and then nothing a decoder takes")),
            packFile("Plain.car", kFalcon), packFile("Plain.jpg", "a text, no JPEG")});
  ReviewedDrop drop = review({zip}, {});
  ASSERT_EQ(drop.cars.size(), 3u);

  const ReviewedCar& zephyr = drop.cars[carNumber(drop, "Zephyr")];
  ASSERT_TRUE(zephyr.figures.has_value()) << zephyr.figuresUnreadable;
  EXPECT_EQ(figure(zephyr.figures->Weight), 3100.0f);
  EXPECT_EQ(figure(zephyr.figures->TorqueRpm), 4500.0f);
  // 320x200 at the smallest eighth that still covers 96x60: three eighths, 120x75.
  Thumbnail zephyrPicture = drop.thumbnail(carNumber(drop, "Zephyr"), ThumbnailBox{96, 60});
  EXPECT_EQ(zephyrPicture.picture.width, 120);
  EXPECT_EQ(zephyrPicture.picture.height, 75);
  EXPECT_TRUE(zephyrPicture.unreadable.empty());

  const ReviewedCar& blank = drop.cars[carNumber(drop, "Blank")];
  EXPECT_FALSE(blank.figures.has_value());
  EXPECT_EQ(blank.figuresUnreadable, "No figures: the car file ends before them.");
  Thumbnail blankPicture = drop.thumbnail(carNumber(drop, "Blank"), ThumbnailBox{96, 60});
  EXPECT_TRUE(blankPicture.picture.empty());
  EXPECT_NE(blankPicture.unreadable.find("The picture cannot be shown"), std::string::npos);

  // No JPEG at all is refused as the install refuses it; its car comes without it.
  EXPECT_TRUE(drop.thumbnail(carNumber(drop, "Plain"), ThumbnailBox{}).picture.empty());
  EXPECT_EQ(reasonsOf(drop.plan.refusals), std::vector<Reason>{Reason::NotAJpegPicture});
  EXPECT_FALSE(drop.holdsFile(drop.plan.cars[carNumber(drop, "Plain")].picture->id));
}

// What the review read is what the install names: the pack may be gone by then.
TEST_F(DropReviewTest, TheInstallReadsNothingOfThePackAgain) {
  std::string zip =
      pack("pack.zip", PackFormat::Zip,
           {packFile("Zephyr.car", kZephyrNew), packFile("Zephyr.jpg", kZephyrNewPicture),
            packFile("Falcon.car", kFalcon)});
  ReviewedDrop drop = review({zip});
  std::filesystem::remove(zip);

  InstallReport report = installChosen(drop, defaultChoices(drop.plan));
  EXPECT_EQ(report.installed.size(), 2u);
  EXPECT_EQ(snapshot(), (Snapshot{{"Zephyr.cat", kZephyrNew},
                                  {"Zephyr.jpg", kZephyrNewPicture},
                                  {"Falcon.cat", kFalcon}}));
}

// Two packs holding the same car are one car: the bytes are compared from the files the review
// kept, and the packs may be gone before the install.
TEST_F(DropReviewTest, TheSameCarInTwoPacksIsFoundWithoutReadingEitherAgain) {
  std::string first = pack("first.zip", PackFormat::Zip, {packFile("Zephyr.car", kZephyrNew)});
  std::string second =
      pack("second.7z", PackFormat::SevenZip, {packFile("cars/Zephyr.car", kZephyrNew)});
  ReviewedDrop drop = review({first, second});
  ASSERT_EQ(drop.plan.cars.size(), 2u);
  EXPECT_EQ(drop.plan.count(CarGroup::Install), 1u);
  EXPECT_EQ(drop.plan.count(CarGroup::Identical), 1u);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  InstallReport report = installChosen(drop, defaultChoices(drop.plan));
  EXPECT_EQ(report.installed, std::vector<std::string>{"Zephyr.cat"});
  EXPECT_EQ(snapshot(), (Snapshot{{"Zephyr.cat", kZephyrNew}}));
}

struct BudgetCase {
  const char* label;
  std::optional<std::size_t> openFiles;  // few: most files wait closed under hidden names
};

class ReviewBudget : public DropReviewTest, public ::testing::WithParamInterface<BudgetCase> {};

// Cancel: the review's files go with it, anonymous or hidden, and the folder is as it was.
TEST_P(ReviewBudget, AReviewLetGoLeavesNothing) {
  cars.write("viper.car", "the game's own");
  Snapshot before = snapshot();
  std::vector<PackItem> items;
  for (int i = 0; i < 12; ++i) {
    items.push_back(packFile("Car" + std::to_string(i) + ".car", carFile(1000.0f + i, "car")));
    items.push_back(packFile("Car" + std::to_string(i) + ".jpg", picture(16, 16, 90)));
  }
  std::string zip = pack("many.zip", PackFormat::Zip, items);
  {
    ReviewedDrop drop = review({zip}, {GetParam().openFiles});
    EXPECT_EQ(drop.filesHeld(), 24u);
    if (GetParam().openFiles) {
      EXPECT_GE(hiddenTemporaries(), 21u) << "those beyond the budget wait under hidden names";
    }
  }
  EXPECT_EQ(snapshot(), before);
}

// However few stay open, every car is installed whole with its picture.
TEST_P(ReviewBudget, EveryKeptCarIsInstalledWhole) {
  std::vector<PackItem> items;
  Snapshot expected;
  for (int i = 0; i < 12; ++i) {
    std::string car = carFile(1000.0f + i, "car " + std::to_string(i));
    std::string shot = picture(16 + i, 16, 90);
    items.push_back(packFile("Car" + std::to_string(i) + ".car", car));
    items.push_back(packFile("Car" + std::to_string(i) + ".jpg", shot));
    expected["Car" + std::to_string(i) + ".cat"] = car;
    expected["Car" + std::to_string(i) + ".jpg"] = shot;
  }
  std::string zip = pack("many.zip", PackFormat::Zip, items);
  ReviewedDrop drop = review({zip}, {GetParam().openFiles});
  for (std::size_t car = 0; car < drop.cars.size(); ++car) {
    EXPECT_TRUE(drop.cars[car].figures.has_value());
    EXPECT_FALSE(drop.thumbnail(car, ThumbnailBox{}).picture.empty());
  }
  std::filesystem::remove(zip);
  InstallReport report = installChosen(drop, defaultChoices(drop.plan));
  EXPECT_EQ(report.installed.size(), 12u);
  EXPECT_EQ(snapshot(), expected);
}

const BudgetCase kBudgets[] = {{"all_open", std::nullopt}, {"three_open", 3}};
INSTANTIATE_TEST_SUITE_P(Budgets, ReviewBudget, ::testing::ValuesIn(kBudgets),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DropReviewTest, CarsOfFreeNamesAreCheckedAndTakenNamesSkippedAtFirst) {
  ReviewedDrop drop = review({updatePack()});
  std::vector<CarChoice> choices = defaultChoices(drop.plan);
  EXPECT_EQ(choices[carNumber(drop, "Falcon")], CarChoice::Install);
  EXPECT_EQ(choices[carNumber(drop, "Zephyr")], CarChoice::Skip);
  EXPECT_EQ(choicesFor(drop.plan.cars[carNumber(drop, "Zephyr")]),
            (std::vector<CarChoice>{CarChoice::Skip, CarChoice::FreeName, CarChoice::Replace}));
  EXPECT_EQ(choicesFor(drop.plan.cars[carNumber(drop, "Falcon")]),
            (std::vector<CarChoice>{CarChoice::Install, CarChoice::Skip}));
}

struct ChoiceCase {
  const char* label;
  CarChoice zephyr;
  CarChoice falcon;
  Snapshot after;  // the car folder
  std::vector<std::string> trashed;
};

class ReviewChoices : public DropReviewTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Every file under a hidden name, as on Windows: what is left out is gone once the install is
// done, not only once the review is let go.
TEST_P(ReviewChoices, EachCarGoesAsChosen) {
  const ChoiceCase& c = GetParam();
  ReviewedDrop drop = review({updatePack()}, {std::size_t{0}});
  std::vector<CarChoice> choices(drop.plan.cars.size());
  choices[carNumber(drop, "Zephyr")] = c.zephyr;
  choices[carNumber(drop, "Falcon")] = c.falcon;
  installChosen(drop, choices);
  EXPECT_EQ(snapshot(), c.after);
  EXPECT_EQ(trash.moved, c.trashed);
}

const ChoiceCase kChoices[] = {
    {"skip_the_taken_install_the_free",
     CarChoice::Skip,
     CarChoice::Install,
     {{"Zephyr.cat", kZephyrOld}, {"Zephyr.jpg", kZephyrOldPicture}, {"Falcon.cat", kFalcon}},
     {}},
    {"free_name_and_the_other_left_out",
     CarChoice::FreeName,
     CarChoice::Skip,
     {{"Zephyr.cat", kZephyrOld},
      {"Zephyr.jpg", kZephyrOldPicture},
      {"Zephyr (2).cat", kZephyrNew},
      {"Zephyr (2).jpg", kZephyrNewPicture}},
     {}},
    {"replace",
     CarChoice::Replace,
     CarChoice::Install,
     {{"Zephyr.cat", kZephyrNew}, {"Zephyr.jpg", kZephyrNewPicture}, {"Falcon.cat", kFalcon}},
     {"Zephyr.cat", "Zephyr.jpg"}},
};
INSTANTIATE_TEST_SUITE_P(Choices, ReviewChoices, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DropReviewTest, AReplacementSaysWhereTheOldFilesWent) {
  ReviewedDrop drop = review({updatePack()});
  std::vector<CarChoice> choices = defaultChoices(drop.plan);
  choices[carNumber(drop, "Zephyr")] = CarChoice::Replace;
  InstallReport report = installChosen(drop, choices);
  ASSERT_EQ(report.replaced.size(), 1u);
  const Replacement& replaced = report.replaced[0];
  EXPECT_EQ(replaced.carName, "Zephyr.cat");
  EXPECT_EQ(replaced.pictureName, "Zephyr.jpg");
  EXPECT_EQ(replaced.oldCar.name, "Zephyr.cat");
  ASSERT_TRUE(replaced.oldPicture.has_value());
  EXPECT_EQ(readPath(replaced.oldCar.trashedPath), kZephyrOld);
  EXPECT_EQ(readPath(replaced.oldPicture->trashedPath), kZephyrOldPicture);
  EXPECT_NE(summaryText(report, CarState::Inactive)
                .find("in the place of older cars, which are in the trash: 1 car."),
            std::string::npos);
}

// In its place: an active car replaced from a drop on the inactive list stays active.
TEST_F(DropReviewTest, AReplacedCarKeepsTheStateOfTheOlderOne) {
  cars.write("zephyr.car", kZephyrOld);
  index.reread();
  std::string zip = pack("update.zip", PackFormat::Zip, {packFile("Zephyr.car", kZephyrNew)});
  ReviewedDrop drop = review({zip});
  InstallReport report = installChosen(drop, {CarChoice::Replace});
  EXPECT_EQ(report.installed, std::vector<std::string>{"Zephyr.car"});
  EXPECT_EQ(snapshot(), (Snapshot{{"Zephyr.car", kZephyrNew}}));
  EXPECT_EQ(trash.moved, std::vector<std::string>{"zephyr.car"});
}

// Undo of a replacement: the new files go to the trash, the old ones come back under their
// names; the folder is as it was before the drop.
TEST_F(DropReviewTest, UndoingAReplacementBringsTheOldCarBack) {
  std::string zip = updatePack();
  Snapshot before = snapshot();
  ReviewedDrop drop = review({zip});
  std::vector<CarChoice> choices = defaultChoices(drop.plan);
  choices[carNumber(drop, "Zephyr")] = CarChoice::Replace;
  InstallReport report = installChosen(drop, choices);
  UndoJournal journal;
  journal.record(reviewedInstallEntry(cars.path(), report));
  EXPECT_EQ(journal.undoText(), "Undo installing 2 cars");

  UndoReport undone = journal.undoLast(index, trash);
  EXPECT_TRUE(undone.notUndone.empty()) << undoFailureText(undone);
  EXPECT_EQ(snapshot(), before);
}

// A new car changed since the install is not taken back, and its old car stays in the trash:
// the player is never left without one of them.
TEST_F(DropReviewTest, AReplacementChangedSinceIsNotUndone) {
  ReviewedDrop drop = review({updatePack()});
  std::vector<CarChoice> choices = defaultChoices(drop.plan);
  choices[carNumber(drop, "Zephyr")] = CarChoice::Replace;
  choices[carNumber(drop, "Falcon")] = CarChoice::Skip;
  InstallReport report = installChosen(drop, choices);
  UndoJournal journal;
  journal.record(reviewedInstallEntry(cars.path(), report));
  cars.write("Zephyr.cat", kZephyrNew + "tuned since");
  Snapshot after = snapshot();

  UndoReport undone = journal.undoLast(index, trash);
  ASSERT_EQ(undone.notUndone.size(), 1u);
  EXPECT_EQ(undone.notUndone[0].car, "Zephyr.cat");
  EXPECT_EQ(snapshot(), after);
}

struct FailureCase {
  const char* label;
  const char* oldCar;       // the car in the folder, in the other state or the dropped one
  const char* refuse;       // what the trash will not take
  bool nameTakenMeanwhile;  // another program takes "Zephyr.cat" once the old car went
  Reason reason;
  Snapshot after;
};

class ReplaceFailure : public DropReviewTest, public ::testing::WithParamInterface<FailureCase> {};

// A failure part-way never leaves the player without the old car, unless it cannot come back:
// then the summary says it is in the trash.
TEST_P(ReplaceFailure, TheOldCarStaysOrComesBack) {
  const FailureCase& c = GetParam();
  cars.write(c.oldCar, kZephyrOld);
  cars.write("Zephyr.jpg", kZephyrOldPicture);
  index.reread();
  std::string zip =
      pack("update.zip", PackFormat::Zip,
           {packFile("Zephyr.car", kZephyrNew), packFile("Zephyr.jpg", kZephyrNewPicture)});
  ReviewedDrop drop = review({zip});
  if (*c.refuse != '\0') {
    trash.refused.insert(c.refuse);
  }
  if (c.nameTakenMeanwhile) {
    trash.afterMove = [this](const std::string&) {
      if (!cars.exists("Zephyr.cat")) {
        cars.write("Zephyr.cat", "another program's");
      }
    };
  }
  InstallReport report = installChosen(drop, {CarChoice::Replace});
  EXPECT_TRUE(report.installed.empty());
  EXPECT_TRUE(report.replaced.empty());
  ASSERT_FALSE(report.refusals.empty());
  EXPECT_EQ(report.refusals.back().reason, c.reason);
  EXPECT_EQ(snapshot(), c.after);
}

const FailureCase kFailures[] = {
    {"trash_refuses_the_car",
     "Zephyr.cat",
     "Zephyr.cat",
     false,
     Reason::ReplaceRefused,
     {{"Zephyr.cat", kZephyrOld}, {"Zephyr.jpg", kZephyrOldPicture}}},
    {"trash_refuses_the_picture",
     "Zephyr.cat",
     "Zephyr.jpg",
     false,
     Reason::ReplaceUndone,
     {{"Zephyr.cat", kZephyrOld}, {"Zephyr.jpg", kZephyrOldPicture}}},
    {"name_taken_meanwhile_old_car_left_in_the_trash",
     "Zephyr.cat",
     "",
     true,
     Reason::ReplaceLeftInTrash,
     {{"Zephyr.jpg", kZephyrOldPicture}, {"Zephyr.cat", "another program's"}}},
};
INSTANTIATE_TEST_SUITE_P(Failures, ReplaceFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

#ifndef _WIN32
// The new car's name refused by the file system itself, not taken: the old car, already in the
// trash by then, comes back with its picture. Made in a child that is refused the link that
// names a new file.
TEST_F(DropReviewTest, ANameTheFileSystemRefusesBringsTheOldCarBack) {
  cars.write("Zephyr.cat", kZephyrOld);
  cars.write("Zephyr.jpg", kZephyrOldPicture);
  index.reread();
  std::string zip =
      pack("update.zip", PackFormat::Zip,
           {packFile("Zephyr.car", kZephyrNew), packFile("Zephyr.jpg", kZephyrNewPicture)});
  ReviewedDrop drop = review({zip});
  const Snapshot before = snapshot();
  EXPECT_TRUE(testing_support::holdsWhereRefused({{SYS_linkat, EIO}}, [&] {
    InstallReport report = installChosen(drop, {CarChoice::Replace});
    return report.installed.empty() && !report.refusals.empty() &&
           report.refusals.back().reason == Reason::ReplaceUndone && snapshot() == before;
  }));
}
#endif

}  // namespace
}  // namespace paddock::packs
