// Feeds any bytes to the pack reader as a dropped file: a pack comes from anywhere. Plans the
// drop for an empty car folder and installs it, taken names under free names, and checks that
// the car folder then holds only cars and pictures under plain names, no temporary file, and no
// more than the plan promised; then the same for the review that reads the pack once, as the
// window drops it, every picture decoded.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"
#include "paddock/packs/reviewed_install.h"
#include "platform/index/folder_index.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

std::filesystem::path workFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("pack_reader_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(made / "cars");
    return made;
  }();
  // Removed when the fuzzer ends (libFuzzer's runs end through exit()): registered once the
  // folder's path is made, so that it is removed before the path itself goes.
  static const bool removedAtExit =
      std::atexit([] { std::filesystem::remove_all(workFolder()); }) == 0;
  (void)removedAtExit;
  return folder;
}

// No car of an empty folder replaces one: a trash that is asked is a fault.
class RefusingTrash : public platform::Trash {
 public:
  platform::TrashResult moveToTrash(const std::string&) override {
    check(false);
    return {};
  }
  platform::TrashResult restore(const std::string&, const std::string&) override {
    check(false);
    return {};
  }
};

bool isCarOrPicture(const std::string& name) {
  std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  return tail == ".cat" || tail == ".jpg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path cars = workFolder() / "cars";
  std::filesystem::remove_all(cars);
  std::filesystem::create_directories(cars);
  std::string pack = (workFolder() / "pack").string();
  {
    std::ofstream out(pack, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  platform::FolderIndex index(cars.string());
  paddock::packs::PackPlan plan =
      paddock::packs::planDrop({pack}, index, paddock::CarState::Inactive);
  paddock::packs::InstallReport report =
      paddock::packs::installPlan(plan, paddock::packs::ConflictChoice::FreeName, {pack}, index);

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cars)) {
    std::string name = entry.path().filename().string();
    check(entry.is_regular_file() && !entry.is_symlink());
    check(isCarOrPicture(name) && name.front() != '.');
    ++files;
  }
  check(report.installed.size() <= plan.cars.size());
  check(files <= 2 * report.installed.size());

  // The review that reads the pack once, with every picture decoded, then its install.
  std::filesystem::remove_all(cars);
  std::filesystem::create_directories(cars);
  platform::FolderIndex reviewIndex(cars.string());
  paddock::packs::ReviewedDrop drop =
      paddock::packs::reviewDrop({pack}, reviewIndex, paddock::CarState::Inactive);
  for (std::size_t car = 0; car < drop.plan.cars.size(); ++car) {
    drop.thumbnail(car, paddock::packs::ThumbnailBox{});
  }
  RefusingTrash trash;
  std::vector<paddock::packs::CarChoice> choices(drop.plan.cars.size(),
                                                 paddock::packs::CarChoice::FreeName);
  paddock::packs::InstallReport reviewed =
      paddock::packs::installReviewed(drop, choices, reviewIndex, trash);
  std::size_t reviewedFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cars)) {
    std::string name = entry.path().filename().string();
    check(entry.is_regular_file() && !entry.is_symlink());
    check(isCarOrPicture(name) && name.front() != '.');
    ++reviewedFiles;
  }
  check(reviewed.installed.size() <= drop.plan.cars.size());
  check(reviewedFiles <= 2 * reviewed.installed.size());
  return 0;
}
