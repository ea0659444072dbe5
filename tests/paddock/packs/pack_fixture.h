// A car folder and a downloads folder, both real temporary folders, with the steps of a drop:
// the plan, the install, and what the car folder holds before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"
#include "platform/index/folder_index.h"
#include "tests/paddock/packs/pack_builder.h"
#include "tests/support/temp_folder.h"

namespace paddock::packs {

using testing_support::carBytes;
using testing_support::packFile;
using testing_support::PackFormat;
using testing_support::PackItem;
using testing_support::pictureBytes;

// Every entry of a folder, hidden ones too, with its bytes: two equal snapshots mean the folder
// is byte for byte as it was.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshotOf(const std::string& folder) {
  Snapshot snapshot;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    snapshot[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return snapshot;
}

// Answers the writing's progress: cancels once a number of cars is complete.
class CancelAfter : public PackProgress {
 public:
  explicit CancelAfter(std::size_t cars) : cars_(cars) {}
  void writing(std::string_view, std::size_t carsDone, std::size_t, std::uint64_t,
               std::uint64_t) override {
    done_ = carsDone;
  }
  bool cancelRequested() override { return done_ >= cars_; }

 private:
  std::size_t cars_;
  std::size_t done_ = 0;
};

class PackTest : public ::testing::Test {
 protected:
  std::string pack(const std::string& name, PackFormat format, const std::vector<PackItem>& items,
                   const std::string& passphrase = "") {
    std::string path = downloads / name;
    testing_support::writePack(path, format, items, passphrase);
    keepAsFuzzSeed(path);
    return path;
  }

  PackPlan plan(const std::vector<std::string>& paths, CarState state = CarState::Inactive) {
    platform::FolderIndex index(cars.path());
    return planDrop(paths, index, state);
  }

  InstallReport install(const std::vector<std::string>& paths, CarState state = CarState::Inactive,
                        ConflictChoice choice = ConflictChoice::Skip,
                        PackProgress* progress = nullptr) {
    platform::FolderIndex index(cars.path());
    PackPlan reviewed = planDrop(paths, index, state);
    return installPlan(reviewed, choice, paths, index, progress);
  }

  Snapshot snapshot() const { return snapshotOf(cars.path()); }

  // With PADDOCK_PACK_SEEDS naming a folder, every pack a test makes is kept there: the seeds of
  // the pack reader's fuzzer. The packs of the size limits' tests are left out: a seed is read
  // whole into the fuzzer's memory.
  static void keepAsFuzzSeed(const std::string& path) {
    constexpr std::uintmax_t kLargestSeed = 1 << 20;
    const char* seeds = std::getenv("PADDOCK_PACK_SEEDS");
    if (seeds != nullptr && std::filesystem::file_size(path) <= kLargestSeed) {
      static int kept = 0;
      std::filesystem::copy_file(path,
                                 std::filesystem::path(seeds) / ("pack-" + std::to_string(kept++)),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  static std::vector<Reason> reasonsOf(const std::vector<Refusal>& refusals) {
    std::vector<Reason> reasons;
    for (const Refusal& refusal : refusals) {
      reasons.push_back(refusal.reason);
    }
    return reasons;
  }

  testing_support::TempFolder cars;
  testing_support::TempFolder downloads;
};

}  // namespace paddock::packs
