#include "paddock/packs/drop_review.h"

#include <algorithm>
#include <array>
#include <set>

#include "paddock/car_spec/car_bytes.h"
#include "paddock/packs/failure_causes.h"
#include "paddock/packs/pack_limits.h"
#include "platform/errors/program_error.h"
#include "platform/files/disk_space.h"
#include "platform/files/open_file_budget.h"

namespace paddock::packs {
namespace {

// A file the car folder would not take: it ends the review, whatever the walk is reading.
struct KeepFailed {
  platform::ProgramError error;
};

// The disk would keep less free than a drop must leave it: the review ends, keeping nothing.
struct KeepFull {};

// Free space is asked again after this much was written.
constexpr std::uint64_t kBytesBetweenSpaceChecks = 16 * kMiB;
constexpr std::size_t kDigestPiece = 256 * 1024;

// Keeps each car and picture the walk reads in an unnamed file of the car folder. Up to the
// budget of open files they stay open (anonymous files on Linux have no other way to them);
// beyond it they are hidden temporaries, closed until the install names them.
class FolderKeeper final : public EntryKeeper {
 public:
  FolderKeeper(std::string folder, std::size_t budget)
      : folder_(std::move(folder)), budget_(budget) {}

  void begin(const PackEntry& entry) override {
    checkFreeSpace(entry.size.value_or(0));
    currentId_ = entry.id;
    currentWhere_ = entry.where;
    bool withinBudget = openFiles_ < budget_;
    try {
      current_ = std::make_unique<platform::NewFile>(
          folder_, withinBudget ? platform::NewFile::Kind::AnonymousWherePossible
                                : platform::NewFile::Kind::Hidden);
    } catch (const platform::ProgramError& error) {
      throw KeepFailed{error};
    }
  }

  void piece(std::span<const char> bytes) override {
    if (!current_) {
      return;
    }
    try {
      current_->write(std::string_view(bytes.data(), bytes.size()));
      sinceSpaceCheck_ += bytes.size();
      if (sinceSpaceCheck_ >= kBytesBetweenSpaceChecks) {
        checkFreeSpace(0);
      }
    } catch (const platform::ProgramError& error) {
      throw KeepFailed{error};
    }
  }

  void end() override {
    if (!current_) {
      return;
    }
    if (openFiles_ < budget_) {
      ++openFiles_;
    } else {
      current_->setAside();
    }
    for (std::size_t slash = currentId_.find('/'); slash != std::string::npos;
         slash = currentId_.find('/', slash + 1)) {
      keptWithin_.insert(currentId_.substr(0, slash));
    }
    keptWithin_.insert(currentId_);
    kept_[currentId_] = std::move(current_);
    where_[currentId_] = currentWhere_;
  }

  const std::string& whereOf(const std::string& id) const { return where_.at(id); }

  // Most refusals concern entries never kept: only one of a kept entry, or of what it lies
  // within, searches what is kept.
  void refused(std::string_view id) override {
    if (current_ && idWithin(currentId_, id)) {
      current_.reset();
    }
    if (!keptWithin_.contains(std::string(id))) {
      return;
    }
    std::erase_if(kept_, [&](const auto& kept) { return idWithin(kept.first, id); });
  }

  std::optional<Digest> digest(const std::string& id) override {
    auto found = kept_.find(id);
    if (found == kept_.end()) {
      return std::nullopt;
    }
    try {
      ContentDigest digest;
      std::vector<char> piece(kDigestPiece);
      std::uint64_t offset = 0;
      while (std::size_t got = found->second->readAt(offset, piece.data(), piece.size())) {
        digest.add(std::span<const char>(piece.data(), got));
        offset += got;
      }
      return digest.finish();
    } catch (const platform::ProgramError& error) {
      throw KeepFailed{error};
    }
  }

  std::unique_ptr<platform::NewFile> take(const std::string& id) {
    auto found = kept_.find(id);
    if (found == kept_.end()) {
      return nullptr;
    }
    std::unique_ptr<platform::NewFile> file = std::move(found->second);
    kept_.erase(found);
    return file;
  }

 private:
  void checkFreeSpace(std::uint64_t coming) {
    if (sinceSpaceCheck_ + coming < kBytesBetweenSpaceChecks && checkedOnce_) {
      return;
    }
    checkedOnce_ = true;
    sinceSpaceCheck_ = 0;
    std::optional<std::uint64_t> free = platform::freeDiskBytes(folder_);
    if (free && *free < coming + kFreeSpaceKept) {
      throw KeepFull{};
    }
  }

  std::string folder_;
  std::size_t budget_;
  std::uint64_t sinceSpaceCheck_ = 0;
  bool checkedOnce_ = false;
  std::size_t openFiles_ = 0;
  std::string currentId_;
  std::string currentWhere_;
  std::unique_ptr<platform::NewFile> current_;
  std::unordered_map<std::string, std::string> where_;
  std::unordered_map<std::string, std::unique_ptr<platform::NewFile>> kept_;
  std::set<std::string> keptWithin_;
};

// A JPEG picture begins with its start-of-image marker; anything else under a ".jpg" name would
// only bring the error box each time the car is clicked. An empty picture shows nothing and
// harms nothing.
bool mayBeJpeg(platform::NewFile& file) {
  std::array<char, 2> head{};
  std::size_t got = file.readAt(0, head.data(), head.size());
  return got == 0 || (got == 2 && head[0] == '\xFF' && head[1] == '\xD8');
}

// The reader's view of a kept car: its bytes as written.
class KeptCarBytes final : public CarBytes {
 public:
  explicit KeptCarBytes(platform::NewFile& file) : file_(file) {}
  std::size_t readAt(std::int64_t offset, unsigned char* buffer, std::size_t count) override {
    return file_.readAt(static_cast<std::uint64_t>(offset), reinterpret_cast<char*>(buffer), count);
  }

 private:
  platform::NewFile& file_;
};

void readFigures(platform::NewFile& file, ReviewedCar& car) {
  try {
    KeptCarBytes bytes(file);
    car.figures = readCarSpecFromBytes(bytes);
  } catch (const platform::ProgramError& error) {
    car.figuresUnreadable = error.number() == platform::kReadPastEnd
                                ? "No figures: the car file ends before them."
                                : "No figures: the car file cannot be read (" +
                                      platform::errorBoxText(error.message()) + ")";
  }
}

Thumbnail decodeThumbnail(platform::NewFile& file, ThumbnailBox box) {
  Thumbnail thumbnail;
  try {
    if (file.bytesWritten() > platform::kJpegMemoryLimit) {
      throw platform::jpegError(0);
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.bytesWritten()));
    bytes.resize(file.readAt(0, reinterpret_cast<char*>(bytes.data()), bytes.size()));
    thumbnail.picture =
        platform::decodeJpegToCover(bytes.data(), bytes.size(), box.width, box.height);
  } catch (const platform::ProgramError& error) {
    thumbnail.unreadable =
        "The picture cannot be shown (" + platform::errorBoxText(error.message()) + ")";
  }
  return thumbnail;
}

}  // namespace

Thumbnail ReviewedDrop::thumbnail(std::size_t car, ThumbnailBox box) {
  const PlannedCar& planned = plan.cars.at(car);
  if (!planned.picture) {
    return {};
  }
  auto file = files_.find(planned.picture->id);
  if (file == files_.end()) {
    return {};
  }
  return decodeThumbnail(*file->second, box);
}

std::unique_ptr<platform::NewFile> ReviewedDrop::takeFile(const std::string& id) {
  auto found = files_.find(id);
  if (found == files_.end()) {
    return nullptr;
  }
  std::unique_ptr<platform::NewFile> file = std::move(found->second);
  files_.erase(found);
  return file;
}

ReviewedDrop reviewDrop(const std::vector<std::string>& paths, const platform::FolderIndex& index,
                        CarState state, const ReviewOptions& options, PackProgress* progress) {
  ReviewedDrop drop;
  FolderKeeper keeper(index.folder(), options.openFiles.value_or(platform::openFileBudget()));
  try {
    drop.plan = planDrop(paths, index, state, progress, &keeper);
  } catch (const KeepFailed& failed) {
    bool full = failed.error.number() == platform::kDiskFull;
    drop.plan = PackPlan{};
    drop.plan.state = state;
    drop.plan.refusals.push_back({droppedNames(paths),
                                  full ? Reason::DiskTooFull : Reason::FolderNotWritable,
                                  full ? "" : writeFailureCause(failed.error), ""});
    return drop;
  } catch (const KeepFull&) {
    drop.plan = PackPlan{};
    drop.plan.state = state;
    drop.plan.refusals.push_back({droppedNames(paths), Reason::DiskTooFull, "", ""});
    return drop;
  }
  for (const PlannedCar& planned : drop.plan.cars) {
    ReviewedCar& car = drop.cars.emplace_back();
    if (planned.group == CarGroup::Identical) {
      continue;
    }
    if (std::unique_ptr<platform::NewFile> file = keeper.take(planned.id)) {
      readFigures(*file, car);
      drop.files_[planned.id] = std::move(file);
    }
    if (!planned.picture) {
      continue;
    }
    if (std::unique_ptr<platform::NewFile> file = keeper.take(planned.picture->id)) {
      if (!mayBeJpeg(*file)) {
        drop.plan.refusals.push_back({keeper.whereOf(planned.picture->id), Reason::NotAJpegPicture,
                                      "", planned.picture->id});
        continue;
      }
      drop.files_[planned.picture->id] = std::move(file);
    }
  }
  return drop;
}

}  // namespace paddock::packs
