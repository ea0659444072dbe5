// The reader against the step-by-step reference on random car files: through real files, and
// in memory with chunk sizes, kept tags and offset limits small enough to reach every edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "paddock/car_spec/car_spec_reader.h"
#include "tests/paddock/car_spec/car_file_builder.h"
#include "tests/paddock/car_spec/reference_car_spec_reader.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::CarFileBuilder;
using testing_support::CarReadOutcome;
using testing_support::describe;
using testing_support::outcomeOf;
using testing_support::ReferenceReadCarSpec;

// Random bytes or zeros with tags, partial tags and lower-case tags strewn over them, mostly at
// multiples of 4, and now and then a block with figures.
CarFileBuilder randomCar(std::mt19937& random, std::size_t largest) {
  // The sizes start at 0, so empty cars and cars too short for a block of 76 bytes turn up as
  // well.
  std::uniform_int_distribution<std::size_t> sizes(0, largest);
  CarFileBuilder car(sizes(random));
  const std::size_t size = car.bytes().size();
  // Half of the cars keep the builder's zeros, which leaves the pieces put below as their only
  // tags. In the others each byte is the low byte of a random number.
  if (random() % 2 == 0) {
    for (std::size_t i = 0; i < size; ++i) {
      car.put(i, std::string(1, static_cast<char>(random())));
    }
  }
  static const char* const kPieces[] = {"!IGM", "FRAC", "!IGM", "FRAC", "!IG", "frac", "!igm"};
  // The count runs from 0 to size / 16 + 2: a car of 400 bytes gets 0 to 27 pieces.
  const std::size_t pieces = size == 0 ? 0 : random() % (size / 16 + 3);
  for (std::size_t p = 0; p < pieces; ++p) {
    std::size_t offset = random() % (size + 1);
    if (random() % 8 != 0) {
      // Seven times in eight the offset is rounded down to a multiple of 4, say from 39 to 36. The
      // rest stay as drawn, which also leaves tags at places where they do not count.
      offset &= ~std::size_t{3};
    }
    const std::string piece = kPieces[random() % std::size(kPieces)];
    // A piece that would run over the end is dropped, because put() would grow the car beyond the
    // size drawn for it.
    if (offset + piece.size() <= size) {
      car.put(offset, piece);
    }
    // A whole block takes 76 bytes, its last figure starting at 72. Random bits can also be
    // infinities or NaNs, so those are compared too.
    if (piece == "!IGM" && offset + 76 <= size && random() % 2 == 0) {
      car.putBits(offset + 4, static_cast<std::uint32_t>(random()))
          .putBits(offset + 60, static_cast<std::uint32_t>(random()));
    }
  }
  return car;
}

// The seed is fixed, so a failing file comes back under the same number on the next run.
TEST(CarReaderAgainstReference, RealFiles) {
  testing_support::TempFolder folder;
  std::mt19937 random(1);
  int successes = 0;
  for (int i = 0; i < 1000; ++i) {
    const CarFileBuilder car = randomCar(random, i % 10 == 0 ? 3000 : 400);
    const std::string name = "random" + std::to_string(i) + ".car";
    folder.write(name, car.bytes());
    const CarReadOutcome real =
        outcomeOf([&] { return paddock::ReadCarSpec(folder.path(), name); });
    const CarReadOutcome reference =
        ReferenceReadCarSpec(testing_support::referenceFile(folder.path(), name));
    // Two readers that fail alike also compare equal, so successes are counted apart.
    successes += real.error == 0 ? 1 : 0;
    ASSERT_EQ(real, reference) << "file " << i << ": " << describe(real) << " against "
                               << describe(reference);
  }
  // Enough of the random files hold the wanted block for the figures to be compared too.
  EXPECT_GT(successes, 100);
}

TEST(CarReaderAgainstReference, InMemoryWithSmallChunksFewKeptTagsAndOffsetLimits) {
  std::mt19937 random(2);
  int successes = 0;
  for (int i = 0; i < 30000; ++i) {
    const CarFileBuilder car = randomCar(random, i % 20 == 0 ? 2000 : 300);
    paddock::BlockSearchTuning tuning;
    // Chunks start at 4 to 32 bytes and may grow to at most four times that, 128 bytes. Both sizes
    // stay multiples of 4, the step at which tags count.
    tuning.firstChunk = 4 * (1 + random() % 8);
    tuning.largestChunk = tuning.firstChunk * (1 + random() % 4);
    if (random() % 3 == 0) {
      // The limit lies between 0 and 7 bytes past the end, so in some cases it cuts tags and
      // blocks off and in others it changes nothing.
      tuning.offsetLimit = static_cast<std::int64_t>(random() % (car.bytes().size() + 8));
    }
    paddock::MemoryCarBytes bytes(car.span());
    const CarReadOutcome real =
        outcomeOf([&] { return paddock::readCarSpecFromBytes(bytes, tuning); });
    // The reference needs the same limit, or it would see bytes the reader may not reach. It is
    // not told the chunk sizes, because they must not change the outcome.
    const CarReadOutcome reference =
        ReferenceReadCarSpec(testing_support::referenceMemory(car.span(), tuning.offsetLimit));
    successes += real.error == 0 ? 1 : 0;
    ASSERT_EQ(real, reference) << "case " << i << ": " << describe(real) << " against "
                               << describe(reference);
  }
  // More than one case in ten must give figures, or the run would mostly compare errors.
  EXPECT_GT(successes, 3000);
}

TEST(CarReaderAgainstReference, FilesOfManyChunksAsTheProgramReadsThem) {
  std::mt19937 random(3);
  for (int i = 0; i < 40; ++i) {
    // No tuning is passed here, so the default chunk sizes are at work on up to 400,000 bytes.
    const CarFileBuilder car = randomCar(random, 400'000);
    paddock::MemoryCarBytes bytes(car.span());
    const CarReadOutcome real = outcomeOf([&] { return paddock::readCarSpecFromBytes(bytes); });
    const CarReadOutcome reference =
        ReferenceReadCarSpec(testing_support::referenceMemory(car.span()));
    ASSERT_EQ(real, reference) << "case " << i << ": " << describe(real) << " against "
                               << describe(reference);
  }
}

}  // namespace
