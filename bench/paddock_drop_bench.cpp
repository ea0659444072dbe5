// A whole drop as the player meets it, in the real window (offscreen) on a car folder of 100,000
// cars: a zip of 1,000 cars with their pictures (a car 300 KB, a picture a JPEG of 30 KB, both
// random beyond their first bytes as packed cars are: 330 MB packed) dropped on the inactive list
// as a file manager drops it, read for the review, the review answered Install, written, the
// lists re-read with the new cars selected and the last of them previewed, the summary shown and
// the window painted. Beside it, in the same run, `bsdtar -xf` of the same zip into an empty
// folder. Processor time: ours is this whole process's (all its threads), bsdtar's the kernel's
// account of the child (wait4). One drop a repetition, ours and bsdtar's interleaved at random,
// each starting with the disk written back; the installed cars are moved out of the car folder
// between repetitions, and the window follows that before the next drop, outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bsdtar_floor.h"
#include "bench/child_process_time.h"
#include "bench/ratio_reporter.h"
#include "paddock/window/main_window.h"
#include "paddock/window/pack_review_dialog.h"
#include "platform/qt/file_list_box.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPackCars = 1000;
constexpr std::size_t kCarBytes = 300 * 1024;
constexpr std::size_t kPictureBytes = 30 * 1024;
constexpr int kFolderCars = 100'000;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::mt19937_64& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(random());
  }
  return bytes;
}

// A real picture, so that the preview of the last new car shows it, filled up with random bytes
// after its end, which a decoder never reads.
std::string pictureOfSize(std::mt19937_64& random, std::size_t size) {
  tools::Picture picture{320, 240, tools::PixelKind::Rgb, {}};
  picture.pixels.assign(320 * 240 * 3, 0);
  for (unsigned char& pixel : picture.pixels) {
    pixel = static_cast<unsigned char>(random() % 64);
  }
  std::vector<unsigned char> encoded = tools::encodeJpeg(picture);
  std::string bytes(encoded.begin(), encoded.end());
  if (bytes.size() < size) {
    bytes += randomBytes(random, size - bytes.size());
  }
  return bytes;
}

// The work folder: the car folder of 100,000 cars and the zip.
const fs::path& work() {
  // Never destroyed: the removal at exit is registered while the folder is made, so it runs
  // after the folder's own destructor would have, and would find its path gone.
  static const fs::path& folder = *new fs::path([] {
    fs::path made = fs::temp_directory_path() / ("paddock_drop_bench_" + std::to_string(getpid()));
    fs::create_directories(made / "cars");
    for (int i = 0; i < kFolderCars; ++i) {
      writeFile(made / "cars" / ("Car" + std::to_string(i) + (i % 2 ? ".car" : ".cat")), "");
    }
    fs::path staging = made / "staging" / "Pack";
    fs::create_directories(staging);
    std::mt19937_64 random(27);
    for (int i = 0; i < kPackCars; ++i) {
      writeFile(staging / ("Pack" + std::to_string(i) + ".car"), randomBytes(random, kCarBytes));
      writeFile(staging / ("Pack" + std::to_string(i) + ".jpg"),
                pictureOfSize(random, kPictureBytes));
    }
    bench_support::childProcessorSeconds({"bsdtar", "-a", "-cf", (made / "pack.zip").string(), "-C",
                                          (made / "staging").string(), "Pack"});
    fs::remove_all(made / "staging");
    std::atexit([] { fs::remove_all(work()); });
    return made;
  }());
  return folder;
}

std::string carFolder() {
  return (work() / "cars").string();
}

std::string pack() {
  return (work() / "pack.zip").string();
}

// Files removed between repetitions are moved aside, on the same disk, and deleted only when the
// bench ends: ext4 without a journal passes over every inode freed in the last minutes one by one
// when it makes a new file, which would charge each repetition for the files the one before it
// deleted (a player's drop meets no such thing). bsdtar's folder is moved aside alike.
fs::path freshAside() {
  static int made = 0;
  fs::path aside = work() / "aside" / std::to_string(++made);
  fs::create_directories(aside);
  return aside;
}

void removeInstalled() {
  fs::path aside;
  for (int i = 0; i < kPackCars; ++i) {
    for (const char* extension : {".cat", ".jpg"}) {
      std::string name = "Pack" + std::to_string(i) + extension;
      if (fs::exists(work() / "cars" / name)) {
        if (aside.empty()) {
          aside = freshAside();
        }
        fs::rename(work() / "cars" / name, aside / name);
      }
    }
  }
}

// The player presses Install, leaving every choice as the review offers it.
class InstallEveryTime : public paddock::PackReview {
 public:
  std::optional<std::vector<paddock::packs::CarChoice>> review(
      paddock::packs::ReviewedDrop& drop) override {
    return paddock::packs::defaultChoices(drop.plan);
  }
};

// Waits, answering events, until the window's inactive list holds cars entries: the window has
// followed the folder.
bool waitForInactiveCars(paddock::TForm1& form, int cars) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (form.FileListBox1->count() != cars && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return form.FileListBox1->count() == cars;
}

// The drop as a file manager makes it: the entry of the drag, then the drop; the window takes the
// files once the drop has ended, in the event loop.
void dropOnInactiveList(paddock::TForm1& form, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QWidget* target = form.FileListBox1->viewport();
  QPoint at(20, 100);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

void BM_DropPackOnWindow(benchmark::State& state) {
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder boxResponder{boxes};
  InstallEveryTime review;
  paddock::ScopedReviewResponder reviewResponder{review};
  removeInstalled();
  auto form = std::make_unique<paddock::TForm1>(carFolder());
  form->show();
  QApplication::processEvents();
  form->repaint();
  constexpr int kInactiveCars = kFolderCars / 2;
  for (auto _ : state) {
    state.PauseTiming();
    removeInstalled();
    if (!waitForInactiveCars(*form, kInactiveCars)) {
      state.SkipWithError("the window did not follow the removal of the installed cars");
      break;
    }
    boxes.clear();
    bench_support::startClean();
    state.ResumeTiming();
    dropOnInactiveList(*form, pack());
    while (boxes.boxes().empty()) {
      QApplication::processEvents();
    }
    form->repaint();
    state.PauseTiming();
    if (boxes.boxes().size() != 1 || form->FileListBox1->count() != kInactiveCars + kPackCars ||
        boxes.boxes()[0].text.rfind("Installed: 1000 cars.", 0) != 0) {
      std::string said = boxes.boxes().empty() ? std::string() : boxes.texts().front();
      state.SkipWithError(("the drop went wrong: " + said).c_str());
    }
    state.ResumeTiming();
  }
  form.reset();
  removeInstalled();
}

// The files of the last repetition are moved aside, as the window's are.
void BM_Floor_Bsdtar(benchmark::State& state) {
  fs::path into = work() / "bsdtar";
  bench_support::timeBsdtarExtract(state, pack(), into, [&] {
    if (fs::exists(into)) {
      fs::rename(into, freshAside() / "bsdtar");
    }
  });
}

void repeated(benchmark::internal::Benchmark* b) {
  bench_support::oneRunARepetition(b);
  b->Repetitions(9);
}

BENCHMARK(BM_DropPackOnWindow)->Apply(repeated)->MeasureProcessCPUTime();
BENCHMARK(BM_Floor_Bsdtar)->Apply(repeated);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  work();
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved.data());
  return bench_support::runWithRatios(static_cast<int>(arguments.size()), arguments.data(),
                                      {{"BM_DropPackOnWindow", "BM_Floor_Bsdtar",
                                        "drop 1,000 cars from a zip on the window / bsdtar -xf"}});
}
