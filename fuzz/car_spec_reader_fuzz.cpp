// Feeds any bytes to the car reader as a car file: cars come from anywhere. Checks that the
// reader gives what the step-by-step reference gives (the figures' bits or the error number),
// through a real file, in memory, and in memory with chunks, kept tags and offset limits cut
// small by the input's first bytes; and that a summary of the figures read can be written.
// Run with the tags as a dictionary:
//   car_spec_reader_fuzz -max_len=4096 -dict=fuzz/car_spec_reader.dict CORPUS_FOLDER
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "paddock/car_spec/car_spec_reader.h"
#include "platform/errors/program_error.h"
#include "tests/paddock/car_spec/reference_car_spec_reader.h"

namespace {

using testing_support::CarReadOutcome;

void expectSame(const CarReadOutcome& real, const CarReadOutcome& reference, const char* how) {
  if (real != reference) {
    std::fprintf(stderr, "%s: %s, reference %s\n", how, testing_support::describe(real).c_str(),
                 testing_support::describe(reference).c_str());
    std::abort();
  }
}

// One folder for the whole run, removed at exit. Its path is never destroyed, so that the
// removal at exit can still use it.
const std::string& scratchFolder() {
  static const std::string& folder = *[] {
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / "car-carSpec-fuzz-XXXXXX").string());
    if (mkdtemp(path->data()) == nullptr) {
      std::abort();
    }
    std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
    return path;
  }();
  return folder;
}

// A new file each time: emptying an existing one is slow on some file systems.
void writeCarFile(const std::string& path, std::span<const unsigned char> bytes) {
  unlink(path.c_str());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      close(fd) != 0) {
    std::abort();
  }
}

paddock::BlockSearchTuning smallTuning(std::span<const unsigned char> bytes) {
  auto byteAt = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : 0u; };
  paddock::BlockSearchTuning tuning;
  tuning.firstChunk = 4 * (1 + byteAt(0) % 16);
  tuning.largestChunk = tuning.firstChunk * (1 + byteAt(1) % 4);
  if (byteAt(4) % 2 == 1) {
    tuning.offsetLimit = static_cast<std::int64_t>(bytes.size()) - byteAt(5) % 80;
  }
  return tuning;
}

// A summary fails only for a signalling NaN among the figures.
void writeSummary(const CarReadOutcome& outcome, const paddock::CarSpec& carSpec) {
  bool signalling = false;
  for (std::uint32_t bits : outcome.figures) {
    signalling = signalling || ((bits & 0x7F80'0000u) == 0x7F80'0000u &&
                                (bits & 0x0040'0000u) == 0 && (bits & 0x007F'FFFFu) != 0);
  }
  try {
    const std::string text = paddock::FormatCarSpec(carSpec, ',');
    if (signalling || text.rfind("Weight: ", 0) != 0) {
      std::abort();
    }
  } catch (const platform::ProgramError& error) {
    if (!signalling || error.number() != platform::kFloatingPointFailed) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  const CarReadOutcome reference =
      testing_support::ReferenceReadCarSpec(testing_support::referenceMemory(bytes));

  paddock::MemoryCarBytes memory(bytes);
  paddock::CarSpec carSpec;
  expectSame(testing_support::outcomeOf([&] {
               carSpec = paddock::readCarSpecFromBytes(memory);
               return carSpec;
             }),
             reference, "in memory");
  if (reference.error == 0) {
    writeSummary(reference, carSpec);
  }

  const std::string name = "fuzz.car";
  writeCarFile(scratchFolder() + "/" + name, bytes);
  expectSame(
      testing_support::outcomeOf([&] { return paddock::ReadCarSpec(scratchFolder(), name); }),
      reference, "from a file");

  const paddock::BlockSearchTuning tuning = smallTuning(bytes);
  expectSame(
      testing_support::outcomeOf([&] { return paddock::readCarSpecFromBytes(memory, tuning); }),
      testing_support::ReferenceReadCarSpec(
          testing_support::referenceMemory(bytes, tuning.offsetLimit)),
      "in small chunks");
  return 0;
}
