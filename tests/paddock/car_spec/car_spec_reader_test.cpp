/*
 * Builds small car files in memory, reads them back and checks the summary text, the raw figures
 * or the error number. Reading starts from an offset t, which is where "FRAC" stands at or after
 * byte 32, or else the file's length rounded up to a multiple of 4. The slot holding t gives a
 * block number n, and the n-th "!IGM" tag gives the block whose five figures are returned. Most
 * tests go through CarReader, which turns a thrown error into text so that one comparison covers
 * success and failure. The last tests cover names, open failures and the click on a car's picture.
 */
#include "paddock/car_spec/car_spec_reader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "platform/errors/program_error.h"
#include "tests/paddock/car_spec/car_file_builder.h"
#include "tests/paddock/car_spec/reference_car_spec_reader.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_folder.h"

namespace {

using paddock::CarSpec;
using paddock::carSummary;
using paddock::FormatCarSpec;
using paddock::ReadCarSpec;
using testing_support::CarFileBuilder;
using testing_support::TempFolder;

// The figures of smallCar and of the second block of twoBlockCar, so a test that expects this text
// also shows which block was read.
constexpr const char* kSummary =
    "Weight: 3300lb, Power: 450 hp at 6000 rpm, Torque: 480 lb-ft at 4500 rpm.";

// "!IGM" at 0, "FRAC" at 32 (slot 1), the figures of block 1 at 4, 60, 64, 68 and 72.
CarFileBuilder smallCar() {
  // 76 is the shortest file that holds a block at 0: its last figure starts at 72 and takes 4
  // bytes. "FRAC" fits at 32 because a block has no figure between 8 and 59.
  CarFileBuilder car(76);
  car.putBlock(0, 3300, 450, 6000, 480, 4500);
  return car.put(32, "FRAC");
}

// No "FRAC" in 100 bytes: t = 100, so n = 2, the block at 20.
CarFileBuilder twoBlockCar() {
  // The second block ends at 20 + 76 = 96, so it fits. Its figures lie clear of those of the
  // first, whose odd values would show up in the summary if the wrong block were read.
  CarFileBuilder car(100);
  car.putBlock(0, 1111, 1, 2, 3, 4);
  car.putBlock(20, 3300, 450, 6000, 480, 4500);
  return car;
}

// The number of the ProgramError the action raises, or 0 when it raises none, so an expected
// number also fails a call that wrongly succeeds. Other exceptions pass through and fail the test.
int errorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::ProgramError& error) {
    return error.number();
  }
  return 0;
}

class CarReader : public testing::Test {
 protected:
  // The summary of a car file holding bytes, or the error number as "error N". Each file gets
  // a name of its own: emptying a file is slow on some file systems.
  std::string readBack(const std::string& bytes, char separator = '.') {
    // The counter starts at 0 for each test, as does the folder, since the fixture is built anew
    // each time.
    const std::string name = "car" + std::to_string(++files_) + ".car";
    folder_.write(name, bytes);
    try {
      // Reading and formatting share one try, so "error N" alone does not tell which of them
      // failed.
      return FormatCarSpec(ReadCarSpec(folder_.path(), name), separator);
    } catch (const platform::ProgramError& error) {
      return "error " + std::to_string(error.number());
    }
  }

  TempFolder folder_;
  int files_ = 0;
};

// The slots from offset 32 on, 36 bytes each: the slot holding t is the block number n.
struct SlotRow {
  std::int64_t t;
  std::int64_t n;
};

// Cases are named in test names and failure messages instead of dumped as bytes.
void PrintTo(const SlotRow& row, std::ostream* out) {
  *out << "t=" << row.t << " n=" << row.n;
}

// The rows sit on both sides of slot borders: n = (t - 32) / 36 + 1, rounded down. For t = 64 that
// is 32 / 36 = 0, so n = 1; for t = 68 it is 36 / 36 = 1, so n = 2.
const SlotRow kSlotTable[] = {{32, 1},  {64, 1},  {68, 2},    {100, 2},
                              {104, 3}, {176, 5}, {1000, 27}, {1004, 28}};

// CarReader already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SlotTable : public CarReader, public testing::WithParamInterface<SlotRow> {
 protected:
  // Tags every 8 bytes from offset `from`; block j's weight is j. The weight found names the
  // block read.
  static CarFileBuilder numberedBlocks(CarFileBuilder car, std::size_t from, std::size_t end) {
    // Blocks 8 bytes apart overlap: the later figures of one fall on the tags and weights of
    // others. Only the weight is therefore meaningful in these files.
    for (std::size_t offset = from, j = 1; offset + 8 <= end; offset += 8, ++j) {
      car.put(offset, "!IGM").putFigure(offset + 4, static_cast<float>(j));
    }
    return car;
  }

  static std::string weightOnly(const std::string& summary) {
    // An "error N" text has no "lb,", so find gives npos and the text comes back whole. Failures
    // can thus be compared the same way.
    return summary.substr(0, summary.find("lb,"));
  }
};

TEST_P(SlotTable, BlockNumberIsTheSlotHoldingTheEndOfTheFracSearch) {
  EXPECT_EQ(paddock::blockNumberForOffset(GetParam().t), GetParam().n);
}

TEST_P(SlotTable, FracAtTSelectsBlockN) {
  const SlotRow row = GetParam();
  const auto t = static_cast<std::size_t>(row.t);
  // 40 tags cover the largest n of the table, 28, and the 76 bytes after them leave room for a
  // whole block even at the last tag. The tags start behind "FRAC", so they are counted beyond it
  // too.
  CarFileBuilder car = numberedBlocks(CarFileBuilder(t + 4 + 8 * 40 + 76), t + 4, t + 4 + 8 * 40);
  car.put(t, "FRAC");
  EXPECT_EQ(weightOnly(readBack(car.bytes())), "Weight: " + std::to_string(row.n));
}

TEST_P(SlotTable, FileEndingJustAfterOrAtTSelectsBlockN) {
  const SlotRow row = GetParam();
  // Both lengths round up to t: for t = 100 they are 97 and 100, and each selects block 2.
  for (std::int64_t length : {row.t - 3, row.t}) {
    const auto size = static_cast<std::size_t>(length);
    CarFileBuilder car = numberedBlocks(CarFileBuilder(size), 0, size);
    // Block n starts at 8 * (n - 1) and needs 76 bytes. For t = 100 block 2 ends at 84 and is
    // read; for t = 68 it would end at 84 too, beyond the file, which gives error 100.
    const bool blockFits = 8 * (row.n - 1) + 76 <= length;
    EXPECT_EQ(weightOnly(readBack(car.bytes())),
              blockFits ? "Weight: " + std::to_string(row.n) : "error 100")
        << "length " << length;
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotTable, testing::ValuesIn(kSlotTable));

// One change to smallCar and the text that readBack must then give.
struct Variant {
  const char* what;
  std::function<void(CarFileBuilder&)> edit;
  const char* result;
};

void PrintTo(const Variant& variant, std::ostream* out) {
  *out << variant.what;
}

// erase fills with zeros and moves nothing, so the other offsets stay as built. Without "FRAC" the
// 76 bytes give t = 76 and n = 2, while only one block exists; this is why a tag that is not
// recognised ends in error 100.
const Variant kSmallCarVariants[] = {
    {"as built", [](CarFileBuilder&) {}, kSummary},
    {"FRAC at 36, still slot 1", [](CarFileBuilder& c) { c.erase(32, 4).put(36, "FRAC"); },
     kSummary},
    {"no FRAC: n = 2 and one block", [](CarFileBuilder& c) { c.erase(32, 4); }, "error 100"},
    {"FRAC at 28 lies below the slots", [](CarFileBuilder& c) { c.erase(32, 4).put(28, "FRAC"); },
     "error 100"},
    {"FRAC at 34 is not at a multiple of 4",
     [](CarFileBuilder& c) { c.erase(32, 4).put(34, "FRAC"); }, "error 100"},
    // 80 bytes leave room for a block at 2: taking that tag would give figures, not the error.
    {"!IGM at 2 is not at a multiple of 4",
     [](CarFileBuilder& c) { c.erase(0, 4).put(2, "!IGM").resize(80); }, "error 100"},
    {"lower-case frac is no tag", [](CarFileBuilder& c) { c.put(32, "frac"); }, "error 100"},
    {"lower-case !igm is no tag", [](CarFileBuilder& c) { c.put(0, "!igm"); }, "error 100"},
    {"three more bytes change nothing", [](CarFileBuilder& c) { c.put(76, "FRA"); }, kSummary},
    {"a longer file reads the same block", [](CarFileBuilder& c) { c.resize(5000); }, kSummary},
    {"one byte short", [](CarFileBuilder& c) { c.resize(75); }, "error 100"},
};

class SmallCarVariants : public CarReader, public testing::WithParamInterface<Variant> {};

TEST_P(SmallCarVariants, ReadOrFail) {
  // Each case edits a fresh car, so no edit reaches the next one.
  CarFileBuilder car = smallCar();
  GetParam().edit(car);
  EXPECT_EQ(readBack(car.bytes()), GetParam().result) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(SmallCar, SmallCarVariants, testing::ValuesIn(kSmallCarVariants));

TEST_F(CarReader, TwoBlocksWithoutFracReadTheSecond) {
  EXPECT_EQ(readBack(twoBlockCar().bytes()), kSummary);
}

TEST_F(CarReader, OddLengthsMoveTheEndOfTheFracSearchToTheNextMultipleOf4) {
  // 101 to 104 bytes: t = 104, n = 3, and the file holds two blocks.
  for (std::size_t extra : {1, 2, 3, 4}) {
    // twoBlockCar is called anew for each length. n = (104 - 32) / 36 + 1 = 3 for all four.
    EXPECT_EQ(readBack(twoBlockCar().resize(100 + extra).bytes()), "error 100") << extra;
  }
  // A tail of 1 to 3 bytes is never a tag: "FRA" ending the file taken as "FRAC" at 100 would
  // make n = 2 and give the second block's figures.
  EXPECT_EQ(readBack(twoBlockCar().put(100, "FRA").bytes()), "error 100");
}

TEST_F(CarReader, ShortFilesFailWithReadPastEnd) {
  const std::string whole = smallCar().bytes();
  // The lengths cut through the tag, the "FRAC" search and the figures; 75 lacks only the last
  // byte of the last figure.
  for (std::size_t length : {0, 1, 3, 4, 31, 32, 33, 36, 64, 72, 75}) {
    EXPECT_EQ(readBack(whole.substr(0, length)), "error 100") << length;
  }
}

TEST_F(CarReader, InfinitiesNansAndNegativeZero) {
  CarFileBuilder car = smallCar();
  // The summary drops the sign of infinities, NaNs and zero, so -INF is written as INF and -0 as
  // 0.
  car.putBits(4, 0x7F80'0000u)     // +INF
      .putBits(60, 0xFF80'0000u)   // -INF
      .putBits(64, 0x7FC0'0000u)   // quiet NaN
      .putBits(68, 0x8000'0000u)   // -0
      .putBits(72, 0xFFC0'0001u);  // negative quiet NaN
  EXPECT_EQ(readBack(car.bytes()),
            "Weight: INFlb, Power: INF hp at NAN rpm, Torque: 0 lb-ft at NAN rpm.");
}

TEST_F(CarReader, CommaSeparator) {
  CarFileBuilder car = smallCar();
  // Neither value is exact as a float. The text shows the stored value to 15 significant digits,
  // so 0.1f becomes 0,100000001490116.
  car.putFigure(4, 0.1f).putFigure(60, 245.7f);
  EXPECT_EQ(readBack(car.bytes(), ','),
            "Weight: 0,100000001490116lb, Power: 245,699996948242 hp at 6000 rpm, Torque: 480 "
            "lb-ft at 4500 rpm.");
}

TEST_F(CarReader, SignallingNanIsReadUnchangedAndFailsOnlyWhenWritten) {
  CarFileBuilder car = smallCar();
  car.putBits(68, 0x7F80'0001u);
  folder_.write("snan.car", car.bytes());
  const CarSpec carSpec = ReadCarSpec(folder_.path(), "snan.car");
  // The spec holds figures as raw bits, so they are compared as integers. A float comparison would
  // fail for any NaN, even an unchanged one.
  EXPECT_EQ(carSpec.Torque, 0x7F80'0001u);
  EXPECT_EQ(carSpec.Weight, std::bit_cast<std::uint32_t>(3300.0f));
  try {
    FormatCarSpec(carSpec, '.');
    ADD_FAILURE() << "a signalling NaN was written";
  } catch (const platform::ProgramError& error) {
    EXPECT_EQ(error.message(), "Fehler bei Fließkommaoperation");
  }
}

TEST_F(CarReader, BytesBeyondTheOffsetLimitCountAsPastTheEnd) {
  // 100 bytes followed by more: only a limit of 100 makes it the two-block car again.
  CarFileBuilder car = twoBlockCar();
  // The resize comes before span(), which points into the builder's own string and would dangle if
  // that string grew afterwards.
  car.resize(300);
  paddock::MemoryCarBytes bytes(car.span());
  paddock::BlockSearchTuning tuning;
  // Here t = 300 and n = 268 / 36 + 1 = 8, but the file has two blocks.
  EXPECT_EQ(errorNumberOf([&] { paddock::readCarSpecFromBytes(bytes, tuning); }), 100);
  tuning.offsetLimit = 100;
  EXPECT_EQ(FormatCarSpec(paddock::readCarSpecFromBytes(bytes, tuning), '.'), kSummary);
  // A block must end below the limit.
  tuning.offsetLimit = 95;
  // 95 rounds up to 96, which still selects block 2, but that block ends at 96, one byte past the
  // limit.
  EXPECT_EQ(errorNumberOf([&] { paddock::readCarSpecFromBytes(bytes, tuning); }), 100);
  EXPECT_EQ(paddock::kCarOffsetLimit, std::int64_t{1} << 31);
}

TEST_F(CarReader, BlockPassedLongBeforeTheBlockNumberIsKnownIsCountedAgain) {
  // A tag every 8 bytes, far more than the reader keeps, and "FRAC" late in the file: the
  // wanted block lies many chunks back.
  constexpr std::size_t kSize = 3 << 20;
  // The extra 4 puts "FRAC" on a weight, not on a tag, so the count of tags is undisturbed. n is
  // 58254, whose tag lies at 8 * 58253 = 466024, far before "FRAC".
  constexpr std::size_t kFrac = (2 << 20) + 4;
  CarFileBuilder car(kSize);
  for (std::size_t offset = 0, j = 1; offset + 8 <= kSize; offset += 8, ++j) {
    // The block's number is stored as plain bits, to match Weight, which is returned as bits.
    car.put(offset, "!IGM").putBits(offset + 4, static_cast<std::uint32_t>(j));
  }
  car.put(kFrac, "FRAC");
  folder_.write("dense.car", car.bytes());
  const CarSpec carSpec = ReadCarSpec(folder_.path(), "dense.car");
  EXPECT_EQ(carSpec.Weight, static_cast<std::uint32_t>(paddock::blockNumberForOffset(kFrac)));
}

struct NameCase {
  const char* what;
  const char* stored;
  const char* asked;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.what;
}

// Each case stores a file under one name and asks for it by another or the same. The second
// differs only in case and must be found on case-sensitive file systems too.
const NameCase kNameCases[] = {
    {"inactive car", "x.cat", "x.cat"},
    {"other spelling", "Viper.CAR", "viper.car"},
    {"folder part", "sub/x.car", "sub/x.car"},
};

class CarNames : public CarReader, public testing::WithParamInterface<NameCase> {};

TEST_P(CarNames, AreResolvedWithinTheFolder) {
  folder_.makeFolder("sub");
  folder_.write(GetParam().stored, smallCar().bytes());
  EXPECT_EQ(FormatCarSpec(ReadCarSpec(folder_.path(), GetParam().asked), '.'), kSummary);
}

// A window reads its cars by the names of the folder's listing; a name spelt otherwise (the
// car renamed behind the listing, only in case) still finds its car.
TEST_P(CarNames, ListedNamesAreReadAsTheClickReadsThem) {
  folder_.makeFolder("sub");
  folder_.write(GetParam().stored, smallCar().bytes());
  EXPECT_EQ(FormatCarSpec(paddock::ReadListedCarSpec(folder_.path(), GetParam().asked), '.'),
            kSummary);
}

INSTANTIATE_TEST_SUITE_P(Names, CarNames, testing::ValuesIn(kNameCases));

TEST_F(CarReader, ReadOnlyFileIsReadAgainAndAgain) {
  folder_.write("x.car", smallCar().bytes());
  folder_.makeReadOnly("x.car");
  for (int click = 0; click < 3; ++click) {
    EXPECT_EQ(FormatCarSpec(ReadCarSpec(folder_.path(), "x.car"), '.'), kSummary);
  }
  // Reading must also leave the file's bytes as they were.
  EXPECT_EQ(folder_.read("x.car"), smallCar().bytes());
}

TEST_F(CarReader, OpenFailuresByNumber) {
  folder_.makeFolder("folder.car");
  EXPECT_EQ(errorNumberOf([&] { ReadCarSpec(folder_.path(), "gone.car"); }), 2);
  EXPECT_EQ(errorNumberOf([&] { ReadCarSpec(folder_.path(), "folder.car"); }), 5);
}

TEST_F(CarReader, ListedNamesFailWithTheClicksNumbers) {
  folder_.makeFolder("folder.car");
  // "FRAC" at 32 selects block 1, whose tag is there, but 40 bytes end before its power at 60.
  folder_.write("short.car", CarFileBuilder(40).put(0, "!IGM").put(32, "FRAC").bytes());
  for (const char* name : {"gone.car", "folder.car", "short.car"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorNumberOf([&] { paddock::ReadListedCarSpec(folder_.path(), name); }),
              errorNumberOf([&] { ReadCarSpec(folder_.path(), name); }));
  }
  // The loop only shows that both readers agree; these fixed numbers rule out that both return 0.
  EXPECT_EQ(errorNumberOf([&] { paddock::ReadListedCarSpec(folder_.path(), "gone.car"); }), 2);
  EXPECT_EQ(errorNumberOf([&] { paddock::ReadListedCarSpec(folder_.path(), "short.car"); }), 100);
}

TEST_F(CarReader, UnreadableFileIsAccessDenied) {
#ifdef _WIN32
  GTEST_SKIP() << "only an access list denies reading on Windows, and Wine does not enforce one";
#else
  // Root is not held back by permission bits, so the read would succeed and the test would fail.
  if (testing_support::runningAsRoot()) {
    GTEST_SKIP() << "root reads any file";
  }
  folder_.write("x.car", smallCar().bytes());
  chmod((folder_ / "x.car").c_str(), 0);
  EXPECT_EQ(errorNumberOf([&] { ReadCarSpec(folder_.path(), "x.car"); }), 5);
#endif
}

TEST_F(CarReader, NoFileStaysOpenOnAnyPath) {
  CarFileBuilder snan = smallCar();
  snan.putBits(4, 0x7F80'0001u);
  const testing_support::OpenFileCheck openFiles;
  // One read for each way out: success, a missing block, a file too short, a figure that fails
  // only in formatting, and a file that does not open.
  EXPECT_EQ(readBack(smallCar().bytes()), kSummary);
  EXPECT_EQ(readBack(smallCar().erase(32, 4).bytes()), "error 100");
  EXPECT_EQ(readBack(std::string(10, 'x')), "error 100");
  EXPECT_EQ(readBack(snan.bytes()), "error 1004");
  EXPECT_EQ(errorNumberOf([&] { ReadCarSpec(folder_.path(), "gone.car"); }), 2);
  EXPECT_TRUE(openFiles.nothingLeftOpen(folder_.path()));
}

class CarPictureClick : public CarReader {};

TEST_F(CarPictureClick, CaptionsNamingNoFileDoNothing) {
  folder_.write("x.car", smallCar().bytes());
  folder_.write("x.cat", smallCar().bytes());
  folder_.makeFolder("sub.car");
  // A caption counts only as a whole: the third holds the name of an existing car and still names
  // no file. A folder and a missing car give no summary here, where ReadCarSpec raises 5 and 2.
  for (const char* caption :
       {"no car selected", "", "PANIC!!! x.car on both sides!", "sub.car", "y.car"}) {
    EXPECT_EQ(carSummary(folder_.path(), caption, '.'), std::nullopt) << caption;
  }
}

TEST_F(CarPictureClick, CaptionNamingACarShowsItsSummary) {
  CarFileBuilder car = smallCar();
  car.putFigure(4, 0.1f);
  folder_.write("x.cat", car.bytes());
  EXPECT_EQ(carSummary(folder_.path(), "X.CAT", ','),
            "Weight: 0,100000001490116lb, Power: 450 hp at 6000 rpm, Torque: 480 lb-ft at 4500 "
            "rpm.");
}

TEST_F(CarPictureClick, FailuresEndTheClickWithTheirError) {
  folder_.write("short.car", "!IGM");
  // The file exists, so its read error must reach the caller and not turn into the empty result of
  // a caption that names no file.
  EXPECT_EQ(errorNumberOf([&] { carSummary(folder_.path(), "short.car", '.'); }), 100);
}

}  // namespace
