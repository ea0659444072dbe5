#include "paddock/packs/pack_plan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "paddock/packs/content_digest.h"
#include "paddock/packs/failure_causes.h"
#include "paddock/packs/pack_limits.h"
#include "paddock/packs/pack_walk.h"
#include "platform/errors/program_error.h"
#include "platform/files/disk_space.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/name_limits.h"
#include "platform/files/new_file.h"
#include "platform/text/case_folding.h"
#include "platform/text/unicode_names.h"

namespace paddock::packs {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

std::uint64_t drain(EntryContent& content) {
  std::uint64_t total = 0;
  while (std::size_t got = content.next().size()) {
    total += got;
  }
  return total;
}

// Whether the file's next bytes are piece's, read kPiece at a time.
bool fileContinuesWith(platform::File& file, std::span<const char> piece) {
  std::array<char, kPiece> fileBytes;
  while (!piece.empty()) {
    std::size_t want = std::min(piece.size(), fileBytes.size());
    std::size_t got = 0;
    while (got < want) {
      std::size_t more = file.readSome(fileBytes.data() + got, want - got);
      if (more == 0) {
        return false;
      }
      got += more;
    }
    if (std::memcmp(piece.data(), fileBytes.data(), want) != 0) {
      return false;
    }
    piece = piece.subspan(want);
  }
  return true;
}

// The entry's bytes, handed to the keeper as they are read.
class KeptContent final : public EntryContent {
 public:
  KeptContent(EntryContent& content, EntryKeeper& keeper) : content_(content), keeper_(keeper) {}
  std::span<const char> next() override {
    std::span<const char> piece = content_.next();
    if (!piece.empty()) {
      keeper_.piece(piece);
    }
    return piece;
  }

 private:
  EntryContent& content_;
  EntryKeeper& keeper_;
};

struct Comparison {
  bool same;
  std::uint64_t size;  // of the entry
};

// Compares the entry with a file piece by piece, and reads it to its end all the same: its size
// counts towards the limits whether it is the same or not.
Comparison compareWithFile(EntryContent& content, const std::string& folder,
                           const std::string& name) {
  platform::File file = platform::File::open(folder, name, platform::File::Access::Read);
  bool same = true;
  std::uint64_t size = 0;
  for (std::span<const char> piece = content.next(); !piece.empty(); piece = content.next()) {
    size += piece.size();
    same = same && fileContinuesWith(file, piece);
  }
  char extra = 0;
  return {same && file.readSome(&extra, 1) == 0, size};
}

class Planner : public PackVisitor {
 public:
  Planner(const platform::FolderIndex& index, CarState state, PackProgress* progress,
          EntryKeeper* keeper)
      : index_(index),
        nameLimit_(index.folder()),
        state_(state),
        progress_(progress),
        keeper_(keeper) {
    plan_.state = state;
  }

  void entry(const PackEntry& entry, EntryContent& content) override {
    if (progress_ != nullptr) {
      progress_->reading(entry.where);
    }
    if (keeper_ == nullptr) {
      take(entry, content);
      return;
    }
    KeptContent kept(content, *keeper_);
    keeper_->begin(entry);
    take(entry, kept);
    drain(kept);
    keeper_->end();
  }

  void take(const PackEntry& entry, EntryContent& content) {
    if (entry.role == EntryRole::Picture) {
      pictures_[entry.folderKey + "|" + platform::foldedName(stemOf(entry.name))] = {
          entry.id, sizeOf(entry, content)};
      noteTaken(entry.id);
      return;
    }
    planCar(entry, content);
  }

  // Most refusals concern an entry never taken: only a refusal of a taken entry or of what it
  // lies within (an archive, a dropped path) needs the cars and pictures searched.
  void refused(const Refusal& refusal) override {
    if (keeper_ != nullptr) {
      keeper_->refused(refusal.id);
    }
    plan_.refusals.push_back(refusal);
    if (!takenWithin_.contains(refusal.id)) {
      return;
    }
    std::erase_if(found_, [&](const Found& car) { return idWithin(car.car.id, refusal.id); });
    std::erase_if(stems_,
                  [&](const auto& stem) { return idWithin(stem.second.first, refusal.id); });
    std::erase_if(pictures_,
                  [&](const auto& picture) { return idWithin(picture.second.id, refusal.id); });
  }

  bool cancelRequested() override { return progress_ != nullptr && progress_->cancelRequested(); }

  PackPlan finish(const std::vector<std::string>& paths) {
    findTwins(paths);
    for (Found& found : found_) {
      auto picture = pictures_.find(found.folderKey + "|" + platform::foldedName(found.car.stem));
      if (picture != pictures_.end()) {
        found.car.picture = picture->second;
      }
      plan_.cars.push_back(std::move(found.car));
    }
    refuseOversizedPacks(paths);
    // A review that keeps the cars has written them by now, and watched the disk as it did.
    if (keeper_ == nullptr) {
      refuseIfDiskTooFull(paths);
    }
    return std::move(plan_);
  }

 private:
  struct Found {
    PlannedCar car;
    std::string folderKey;
    bool twinCandidate;  // its name is taken by an earlier car of the drop
  };

  void planCar(const PackEntry& entry, EntryContent& content) {
    std::string stem(stemOf(entry.name));
    std::string ownName = stem + std::string(extensionFor(state_));
    // A name beginning with a dot is hidden on Linux and under Wine: the lists would never show
    // the car. Packs zipped on a Mac hold one beside each car ("__MACOSX/._Falcon.car"): the
    // Mac's notes about the file, not a car.
    if (ownName.front() == '.') {
      throw EntryRefused{Reason::HiddenName};
    }
    if (!nameLimit_.fits(ownName)) {
      throw EntryRefused{Reason::NameTooLong};
    }
    PlannedCar car{entry.id, entry.where, stem, CarGroup::Install, 0, std::nullopt, "", false};
    auto [earlier, first] = stems_.try_emplace(platform::foldedName(stem), entry.id, entry.where);
    std::optional<std::string> existing = existingCar(stem);
    if (existing) {
      Comparison comparison = compareWithFile(content, index_.folder(), *existing);
      car.group = comparison.same ? CarGroup::Identical : CarGroup::NameTaken;
      car.takenBy = *existing;
      car.size = comparison.size;
    } else {
      car.size = sizeOf(entry, content);
      if (!first) {
        car.group = CarGroup::NameTaken;
        car.takenBy = earlier->second.second;
        car.takenByDropCar = true;
      }
    }
    // Its bytes may be those of an earlier car of the drop: that is found once the walk is over.
    bool twinCandidate = !first && car.group == CarGroup::NameTaken;
    found_.push_back({std::move(car), entry.folderKey, twinCandidate});
    noteTaken(entry.id);
  }

  // The header's size where it gives one and the entry need not be read.
  std::uint64_t sizeOf(const PackEntry& entry, EntryContent& content) const {
    return entry.size && keeper_ == nullptr ? *entry.size : drain(content);
  }

  // The cars of the drop that share their name and size with another are read once more, for
  // their digests; one whose bytes an earlier car of its name has is one car with it.
  void findTwins(const std::vector<std::string>& paths) {
    std::map<std::pair<std::string, std::uint64_t>, std::vector<Found*>> byNameAndSize;
    for (Found& found : found_) {
      if (found.car.group != CarGroup::Identical || found.car.takenByDropCar) {
        byNameAndSize[{platform::foldedName(found.car.stem), found.car.size}].push_back(&found);
      }
    }
    std::set<std::string> wanted;
    for (const auto& [key, cars] : byNameAndSize) {
      bool anyCandidate = std::any_of(cars.begin(), cars.end(),
                                      [](const Found* found) { return found->twinCandidate; });
      if (cars.size() > 1 && anyCandidate) {
        for (const Found* found : cars) {
          wanted.insert(found->car.id);
        }
      }
    }
    if (wanted.empty()) {
      return;
    }
    std::map<std::string, Digest> digests =
        keeper_ != nullptr ? keptDigests(wanted) : digestsOf(paths, wanted);
    for (const auto& [key, cars] : byNameAndSize) {
      for (std::size_t later = 1; later < cars.size(); ++later) {
        auto digest = digests.find(cars[later]->car.id);
        if (!cars[later]->twinCandidate || digest == digests.end()) {
          continue;
        }
        for (std::size_t before = 0; before < later; ++before) {
          auto other = digests.find(cars[before]->car.id);
          if (other != digests.end() && other->second == digest->second) {
            cars[later]->car.group = CarGroup::Identical;
            cars[later]->car.takenBy = cars[before]->car.where;
            cars[later]->car.takenByDropCar = true;
            break;
          }
        }
      }
    }
  }

  // A review read every car into a file already: the digests come from there.
  std::map<std::string, Digest> keptDigests(const std::set<std::string>& wanted) {
    std::map<std::string, Digest> digests;
    for (const std::string& id : wanted) {
      if (std::optional<Digest> digest = keeper_->digest(id)) {
        digests[id] = *digest;
      }
    }
    return digests;
  }

  std::map<std::string, Digest> digestsOf(const std::vector<std::string>& paths,
                                          const std::set<std::string>& wanted) {
    struct Digester : PackVisitor {
      Digester(const std::set<std::string>& ids, PackProgress* progress)
          : ids(ids), progress(progress) {}
      void entry(const PackEntry& entry, EntryContent& content) override {
        if (!ids.contains(entry.id)) {
          return;
        }
        ContentDigest digest;
        for (std::span<const char> piece = content.next(); !piece.empty(); piece = content.next()) {
          digest.add(piece);
        }
        digests[entry.id] = digest.finish();
      }
      // What the second reading refuses, the first did: a car that cannot be read again has no
      // digest and stays apart.
      void refused(const Refusal&) override {}
      bool cancelRequested() override { return progress != nullptr && progress->cancelRequested(); }
      const std::set<std::string>& ids;
      PackProgress* progress;
      std::map<std::string, Digest> digests;
    } digester(wanted, progress_);
    walkDrop(paths, digester);
    return std::move(digester.digests);
  }

  void noteTaken(const std::string& id) {
    for (std::size_t slash = id.find('/'); slash != std::string::npos;
         slash = id.find('/', slash + 1)) {
      takenWithin_.insert(id.substr(0, slash));
    }
    takenWithin_.insert(id);
  }

  // The car folder's car of this stem, in the state dropped on first, then in the other.
  std::optional<std::string> existingCar(const std::string& stem) const {
    for (CarState state : {state_, otherState()}) {
      std::optional<platform::FolderEntry> found =
          index_.find(stem + std::string(extensionFor(state)));
      if (found && found->kind == platform::EntryKind::File) {
        return found->name;
      }
    }
    return std::nullopt;
  }

  CarState otherState() const {
    return state_ == CarState::Active ? CarState::Inactive : CarState::Active;
  }

  static std::uint64_t bytesToWrite(const PlannedCar& car) {
    if (car.group == CarGroup::Identical) {
      return 0;
    }
    return car.size + (car.picture && car.picture->size ? *car.picture->size : 0);
  }

  // Each dropped path is one pack for the limit of its size.
  void refuseOversizedPacks(const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      std::string id = std::to_string(i);
      std::uint64_t total = 0;
      for (const PlannedCar& car : plan_.cars) {
        if (idWithin(car.id, id)) {
          total += bytesToWrite(car);
        }
      }
      if (total > kLargestPack) {
        plan_.refusals.push_back({droppedNames({paths[i]}), Reason::PackTooLarge, "", id});
        std::erase_if(plan_.cars, [&](const PlannedCar& car) { return idWithin(car.id, id); });
      }
    }
  }

  // A folder that cannot be written is said so, before its free space is asked: a read-only
  // disk may well be full too.
  void refuseIfDiskTooFull(const std::vector<std::string>& paths) {
    std::uint64_t total = 0;
    for (const PlannedCar& car : plan_.cars) {
      total += bytesToWrite(car);
    }
    if (total == 0) {
      return;
    }
    try {
      platform::NewFile probe(index_.folder());
    } catch (const platform::ProgramError& error) {
      plan_.refusals.push_back(
          {droppedNames(paths), Reason::FolderNotWritable, readFailureCause(error), ""});
      plan_.cars.clear();
      return;
    }
    std::optional<std::uint64_t> free = platform::freeDiskBytes(index_.folder());
    if (free && *free < total + kFreeSpaceKept) {
      plan_.refusals.push_back({droppedNames(paths), Reason::DiskTooFull, "", ""});
      plan_.cars.clear();
    }
  }

  const platform::FolderIndex& index_;
  const platform::NameLimit nameLimit_;
  CarState state_;
  PackProgress* progress_;
  EntryKeeper* keeper_;
  PackPlan plan_;
  std::vector<Found> found_;
  // Keyed by the folder's and the stem's folded names, hashed: a pack's long folder names
  // would be compared again and again in an ordered map.
  std::unordered_map<std::string, PackPicture> pictures_;
  // The folded stems of the drop's cars so far, with the id and place of the first of each.
  std::map<std::string, std::pair<std::string, std::string>> stems_;
  // The ids of the cars and pictures taken, and of everything each lies within.
  std::set<std::string> takenWithin_;
};

}  // namespace

std::size_t PackPlan::count(CarGroup group) const {
  return static_cast<std::size_t>(std::count_if(
      cars.begin(), cars.end(), [group](const PlannedCar& car) { return car.group == group; }));
}

PackPlan planDrop(const std::vector<std::string>& paths, const platform::FolderIndex& index,
                  CarState state, PackProgress* progress, EntryKeeper* keeper) {
  Planner planner(index, state, progress, keeper);
  try {
    walkDrop(paths, planner);
    return planner.finish(paths);
  } catch (const WalkCancelled&) {
    PackPlan cancelled;
    cancelled.state = state;
    cancelled.cancelled = true;
    return cancelled;
  }
}

std::string_view extensionFor(CarState state) {
  return state == CarState::Active ? kActiveExtension : kInactiveExtension;
}

std::string droppedNames(const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) {
    if (!names.empty()) {
      names += ", ";
    }
    names += platform::utf8FromName(platform::bareName(path));
  }
  return names;
}

}  // namespace paddock::packs
