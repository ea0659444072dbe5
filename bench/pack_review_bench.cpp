// A downloaded pack of 1,000 cars with their pictures (about 300 KB a car: a car file of 240 KB
// with its figures, a JPEG of about 60 KB), from a zip and from a 7z, reviewed and installed into
// a car folder of 100,000 cars, beside bsdtar -xf of the same archive into an empty folder, in
// the same run. Ours is the whole path the player waits for: the drop's look at the folder, the
// review's one read of the pack (every car and picture written into its unnamed file, the
// figures read, the pictures decoded small), the review dialog built and painted with its
// 1,000 rows, Install pressed, the cars made durable and named. Processor time: this process's
// own (all its threads), bsdtar's the kernel's account of the child (wait4); neither counts the
// kernel's own write-back. Peak memory: how far the process's peak resident set rises above
// what it held before the review (Linux's clear_refs resets the peak); the largest of any
// repetition.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bsdtar_floor.h"
#include "bench/child_process_time.h"
#include "bench/ratio_reporter.h"
#include "paddock/packs/drop_review.h"
#include "paddock/packs/reviewed_install.h"
#include "paddock/window/pack_review_dialog.h"
#include "platform/index/folder_index.h"
#include "tools/jpeg_writer.h"
#include "tools/sample_car_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPackCars = 1000;
constexpr std::size_t kCarBytes = 240 * 1024;  // its figures first; half patterned, half random
constexpr int kFolderCars = 100'000;
const char* const kFormats[] = {"zip", "7z"};

void writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> carFile(int number, std::mt19937_64& random) {
  std::vector<unsigned char> car = tools::makeCarFile(
      {2500.0f + number, 300.0f + number % 200, 6000, 320, 4500}, "Pack car", kCarBytes);
  for (std::size_t at = car.size() / 2; at < car.size(); ++at) {
    car[at] = static_cast<unsigned char>(random());
  }
  return car;
}

// A photograph-like picture: a gradient under noise, which JPEG packs into about 60 KB.
std::vector<unsigned char> pictureFile(int number, std::mt19937_64& random) {
  tools::Picture picture{400, 250, tools::PixelKind::Rgb, {}};
  picture.pixels.resize(400 * 250 * 3);
  for (std::size_t at = 0; at < picture.pixels.size(); ++at) {
    int base = static_cast<int>((at / 3) % 400 * 255 / 400 + number) % 256;
    picture.pixels[at] = static_cast<unsigned char>(base / 2 + static_cast<int>(random() % 96));
  }
  return tools::encodeJpeg(picture);
}

// The work folder: the car folder of 100,000 cars, and the pack in both formats. Never destroyed,
// so that the removal at exit still finds its path.
const fs::path& work() {
  static const fs::path& folder = *new fs::path([] {
    fs::path made = fs::temp_directory_path() / ("pack_review_bench_" + std::to_string(getpid()));
    fs::create_directories(made / "cars");
    for (int i = 0; i < kFolderCars; ++i) {
      std::ofstream(made / "cars" / ("Car" + std::to_string(i) + (i % 2 ? ".car" : ".cat")));
    }
    fs::path staging = made / "staging" / "Pack";
    fs::create_directories(staging);
    std::mt19937_64 random(21);
    std::uintmax_t pictureBytes = 0;
    for (int i = 0; i < kPackCars; ++i) {
      writeFile(staging / ("Pack" + std::to_string(i) + ".car"), carFile(i, random));
      std::vector<unsigned char> picture = pictureFile(i, random);
      pictureBytes += picture.size();
      writeFile(staging / ("Pack" + std::to_string(i) + ".jpg"), picture);
    }
    std::fprintf(stderr, "pictures: %ju KB on average\n", pictureBytes / kPackCars / 1024);
    for (const char* format : kFormats) {
      bench_support::childProcessorSeconds({"bsdtar", "-a", "-cf",
                                            (made / ("pack." + std::string(format))).string(), "-C",
                                            (made / "staging").string(), "Pack"});
    }
    for (const char* format : kFormats) {
      std::fprintf(stderr, "pack.%s: %ju MB\n", format,
                   fs::file_size(made / ("pack." + std::string(format))) / 1000000);
    }
    fs::remove_all(made / "staging");
    std::atexit([] { fs::remove_all(work()); });
    return made;
  }());
  return folder;
}

void removeInstalled() {
  for (int i = 0; i < kPackCars; ++i) {
    for (const char* extension : {".cat", ".jpg"}) {
      fs::remove(work() / "cars" / ("Pack" + std::to_string(i) + extension));
    }
  }
}

long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::stol(line.substr(std::string(field).size()));
    }
  }
  return 0;
}

void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// No car of the pack replaces one: the trash is never asked.
class UnusedTrash : public platform::Trash {
 public:
  platform::TrashResult moveToTrash(const std::string&) override { return {false, "", "unused"}; }
  platform::TrashResult restore(const std::string&, const std::string&) override {
    return {false, "", "unused"};
  }
};

void BM_ReviewAndInstallPack(benchmark::State& state) {
  std::string pack = (work() / ("pack." + std::string(kFormats[state.range(0)]))).string();
  platform::FolderIndex index((work() / "cars").string());
  paddock::ReviewLook look;
  UnusedTrash trash;
  double peakAddedMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeInstalled();
    index.reread();
    bench_support::startClean();
    resetPeakMemory();
    long before = statusKiB("VmRSS:");
    state.ResumeTiming();
    index.rereadIfChanged();
    paddock::packs::ReviewedDrop drop =
        paddock::packs::reviewDrop({pack}, index, paddock::CarState::Inactive, {});
    std::vector<paddock::packs::CarChoice> choices;
    {
      paddock::PackReviewDialog dialog(drop, look);
      dialog.show();
      QApplication::processEvents();
      dialog.repaint();  // painted whole, its first rows' pictures decoded
      choices = dialog.choices();
    }
    paddock::packs::InstallReport report =
        paddock::packs::installReviewed(drop, choices, index, trash);
    state.PauseTiming();
    if (report.installed.size() != kPackCars) {
      state.SkipWithError("the pack did not install whole");
    }
    peakAddedMiB = std::max(peakAddedMiB, (statusKiB("VmHWM:") - before) / 1024.0);
    state.ResumeTiming();
  }
  state.counters["peak_added_MiB"] = peakAddedMiB;
}

void BM_Floor_Bsdtar(benchmark::State& state) {
  fs::path into = work() / "bsdtar";
  bench_support::timeBsdtarExtract(
      state, (work() / ("pack." + std::string(kFormats[state.range(0)]))).string(), into,
      [&] { fs::remove_all(into); });
}

BENCHMARK(BM_ReviewAndInstallPack)
    ->Apply(bench_support::oneRunARepetition)
    ->MeasureProcessCPUTime()
    ->Arg(0)
    ->Repetitions(15);
BENCHMARK(BM_ReviewAndInstallPack)
    ->Apply(bench_support::oneRunARepetition)
    ->MeasureProcessCPUTime()
    ->Arg(1)
    ->Repetitions(3);
BENCHMARK(BM_Floor_Bsdtar)->Apply(bench_support::oneRunARepetition)->Arg(0)->Repetitions(15);
BENCHMARK(BM_Floor_Bsdtar)->Apply(bench_support::oneRunARepetition)->Arg(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  // The window that takes the drop has drawn a dialog before: Qt's fonts and style are loaded
  // once per process, not per drop.
  {
    paddock::packs::ReviewedDrop empty;
    paddock::PackReviewDialog warmUp(empty, paddock::ReviewLook{});
    warmUp.show();
    QApplication::processEvents();
    warmUp.repaint();
  }
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved.data());
  return bench_support::runWithRatios(static_cast<int>(arguments.size()), arguments.data(),
                                      {{"BM_ReviewAndInstallPack/0", "BM_Floor_Bsdtar/0",
                                        "review and install 1,000 cars from a zip / bsdtar -xf"},
                                       {"BM_ReviewAndInstallPack/1", "BM_Floor_Bsdtar/1",
                                        "review and install 1,000 cars from a 7z / bsdtar -xf"}});
}
