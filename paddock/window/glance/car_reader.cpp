#include "paddock/window/glance/car_reader.h"

#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <algorithm>
#include <bit>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "paddock/car_spec/car_spec_reader.h"
#include "platform/errors/program_error.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"

namespace paddock {
namespace {

// A few threads: reading figures is mostly waiting for the disk, and decoding pictures for a
// screenful is done in moments; more would only take the machine from the player.
constexpr int kMostThreads = 2;
// Figures go back in batches, so that 100,000 cars do not cost 100,000 events, nor the window
// as many repaints: a batch every so often while the reading goes on, a screenful a few times a
// second, however fast the files come. The cars asked for first (those in view) go back together
// as soon as the last of them is read.
constexpr auto kBatchInterval = std::chrono::milliseconds(40);
constexpr std::size_t kMostInBatch = 4096;

bool isSignallingNan(std::uint32_t bits) {
  return (bits & 0x7F800000u) == 0x7F800000u && (bits & 0x00400000u) == 0 &&
         (bits & 0x003FFFFFu) != 0;
}

std::string reasonText(const std::string& message) {
  return platform::errorBoxText(message);
}

QImage fittedPicture(platform::RgbImage decoded, int boxWidth, int boxHeight) {
  if (decoded.empty()) {
    return {};
  }
  platform::JpegSize fitted =
      platform::fittedSize(decoded.width, decoded.height, boxWidth, boxHeight);
  QImage image = platform::toQImage(std::move(decoded));
  if (image.width() != fitted.width || image.height() != fitted.height) {
    image =
        image.scaled(fitted.width, fitted.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // Drawn many times, decoded once: the form the screen takes without a conversion.
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

FigureResult readCarFigures(std::string_view folder, std::string_view name, std::uint32_t row) {
  FigureResult result{row, false, {}, {}};
  try {
    // The names are the folder's listing, spelt as the file system spells them.
    CarSpec read = ReadListedCarSpec(folder, name);
    result.figures = {read.Weight, read.Power, read.PowerRpm, read.Torque, read.TorqueRpm};
    if (std::any_of(result.figures.begin(), result.figures.end(), isSignallingNan)) {
      result.problem = reasonText(platform::floatingPointError().message());
      return result;
    }
    result.readable = true;
  } catch (const platform::ProgramError& error) {
    result.problem = reasonText(error.message());
  }
  return result;
}

PictureResult decodeRequestedPicture(const PictureRequest& request) {
  PictureResult result{request.key, {}, {}};
  if (!request.name.empty()) {
    try {
      result.image =
          fittedPicture(platform::decodeScaledJpegFile(request.folder, request.name,
                                                       request.boxWidth, request.boxHeight),
                        request.boxWidth, request.boxHeight);
      return result;
    } catch (const platform::ProgramError& error) {
      result.problem = platform::toDisplay(reasonText(error.message()));
    }
  }
  try {
    result.image = fittedPicture(
        platform::decodeScaledJpegFile(request.placeholderFolder, request.placeholderName,
                                       request.boxWidth, request.boxHeight),
        request.boxWidth, request.boxHeight);
  } catch (const platform::ProgramError& error) {
    if (result.problem.isEmpty()) {
      result.problem = platform::toDisplay(reasonText(error.message()));
    }
  }
  return result;
}

// What the tasks share: the requests still to be read, under one lock.
class CarReader::Work {
 public:
  // What one task takes at a time: a picture, or a few cars of one generation, so that the lock
  // is taken once for several files and the names are shared once for the whole reading.
  struct Taken {
    enum Kind { Nothing, Picture, Figures } kind = Nothing;
    PictureRequest picture;
    std::uint64_t generation = 0;
    std::shared_ptr<const CarNames> names;  // kept from one take to the next
    std::vector<std::uint32_t> rows;
    bool lastAsked = false;  // the rows end those asked for first
  };

  std::mutex mutex;
  bool stopped = false;
  int tasks = 0;
  std::uint64_t generation = 0;
  std::shared_ptr<const CarNames> names;
  std::vector<bool> claimed;
  std::size_t next = 0;
  std::deque<std::uint32_t> urgent;
  std::deque<PictureRequest> pictures;

  // The next things to read into taken; its kind is Nothing when there are none left, and the
  // task ends. A picture asked for goes before every figure: it is what the player looks at.
  void take(Taken& taken) {
    taken.kind = Taken::Nothing;
    taken.rows.clear();
    taken.lastAsked = false;
    std::lock_guard lock(mutex);
    fill(taken);
    if (taken.kind == Taken::Nothing) {
      // Counted out under the same lock that found nothing left: work asked for from now on
      // starts a task of its own, never counting on this one, which is on its way out.
      --tasks;
    }
  }

 private:
  // Few enough that a car asked for first waits only moments behind them.
  static constexpr std::size_t kRowsATake = 8;

  void fill(Taken& taken) {
    if (stopped) {
      return;
    }
    if (!pictures.empty()) {
      taken.picture = std::move(pictures.front());
      pictures.pop_front();
      taken.kind = Taken::Picture;
      return;
    }
    if (taken.generation != generation || taken.names != names) {
      taken.generation = generation;
      taken.names = names;
    }
    while (!urgent.empty() && taken.rows.size() < kRowsATake) {
      std::uint32_t row = urgent.front();
      urgent.pop_front();
      claimInto(row, taken);
    }
    // The cars in view go back together, once the last of them is read.
    taken.lastAsked = !taken.rows.empty() && urgent.empty();
    while (names && next < names->size() && taken.rows.size() < kRowsATake) {
      claimInto(static_cast<std::uint32_t>(next++), taken);
    }
    if (!taken.rows.empty()) {
      taken.kind = Taken::Figures;
    }
  }

  void claimInto(std::uint32_t row, Taken& taken) {
    if (row >= claimed.size() || claimed[row]) {
      return;
    }
    claimed[row] = true;
    taken.rows.push_back(row);
  }
};

class CarReader::Task final : public QRunnable {
 public:
  Task(CarReader* reader, std::shared_ptr<Work> work) : reader_(reader), work_(std::move(work)) {}

  void run() override {
    Work::Taken taken;
    for (;;) {
      work_->take(taken);
      if (taken.kind == Work::Taken::Picture) {
        deliver(decodeRequestedPicture(taken.picture));
      } else if (taken.kind == Work::Taken::Figures) {
        readFigures(taken);
      } else {
        break;
      }
    }
    flush();
  }

 private:
  void readFigures(const Work::Taken& taken) {
    if (!batch_.empty() && taken.generation != generation_) {
      flush();
    }
    generation_ = taken.generation;
    const CarNames& names = *taken.names;
    for (std::uint32_t row : taken.rows) {
      batch_.push_back(readCarFigures(names.folder, names.name(row), row));
    }
    if (taken.lastAsked || batch_.size() >= kMostInBatch ||
        std::chrono::steady_clock::now() - lastFlush_ > kBatchInterval) {
      flush();
    }
  }

  void flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (batch_.empty()) {
      return;
    }
    auto batch = std::make_shared<std::vector<FigureResult>>(std::move(batch_));
    batch_.clear();
    CarReader* reader = reader_;
    std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        reader,
        [reader, generation, batch] { reader->figuresHandler_(generation, std::move(*batch)); },
        Qt::QueuedConnection);
  }

  void deliver(PictureResult result) {
    auto shared = std::make_shared<PictureResult>(std::move(result));
    CarReader* reader = reader_;
    QMetaObject::invokeMethod(
        reader, [reader, shared] { reader->picturesHandler_(*shared); }, Qt::QueuedConnection);
  }

  CarReader* reader_;
  std::shared_ptr<Work> work_;
  std::uint64_t generation_ = 0;
  std::vector<FigureResult> batch_;
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

CarReader::CarReader(FiguresHandler figures, PictureHandler pictures, QObject* parent)
    : QObject(parent),
      figuresHandler_(std::move(figures)),
      picturesHandler_(std::move(pictures)),
      work_(std::make_shared<Work>()) {
  pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostThreads));
}

CarReader::~CarReader() {
  stop();
}

void CarReader::readFigures(std::uint64_t generation, std::shared_ptr<const CarNames> names,
                            std::vector<bool> known) {
  known.resize(names ? names->size() : 0, false);
  {
    std::lock_guard lock(work_->mutex);
    work_->stopped = false;
    work_->generation = generation;
    work_->claimed = std::move(known);
    work_->names = std::move(names);
    work_->next = 0;
    work_->urgent.clear();
  }
  startTasks();
}

void CarReader::readFiguresFirst(std::uint64_t generation, std::uint32_t row) {
  {
    std::lock_guard lock(work_->mutex);
    if (generation != work_->generation) {
      return;
    }
    work_->urgent.push_front(row);
  }
  startTasks();
}

void CarReader::readPicture(PictureRequest request) {
  {
    std::lock_guard lock(work_->mutex);
    work_->stopped = false;
    work_->pictures.push_front(std::move(request));
  }
  startTasks();
}

void CarReader::startTasks() {
  std::lock_guard lock(work_->mutex);
  while (work_->tasks < pool_.maxThreadCount()) {
    ++work_->tasks;
    pool_.start(new Task(this, work_));
  }
}

void CarReader::stop() {
  {
    std::lock_guard lock(work_->mutex);
    work_->stopped = true;
    work_->pictures.clear();
    work_->urgent.clear();
    work_->names.reset();
    work_->claimed.clear();
    work_->next = 0;
  }
  pool_.clear();
  pool_.waitForDone();
  std::lock_guard lock(work_->mutex);
  work_->tasks = 0;
}

}  // namespace paddock
