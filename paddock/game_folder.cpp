#include "paddock/game_folder.h"

#include "paddock/car_folder.h"
#include "platform/errors/program_error.h"
#include "platform/files/folder_scan.h"
#include "platform/text/case_folding.h"

namespace paddock {
namespace {

// The game's executable, which every game folder holds beside its cars.
constexpr std::string_view kGameExecutable = "race.bin";

// Looks for the first of the game's files and stops there: at start-up in a folder of many cars
// the answer costs one entry, not a listing of the whole folder.
class GameFileSearch final : public platform::FolderVisitor {
 public:
  void visit(std::string_view name, platform::EntryKind kind, bool hidden) override {
    if (kind != platform::EntryKind::File) {
      return;
    }
    // Not the placeholder picture: the programs bring their own, and a folder they were unpacked
    // into by mistake holds one too.
    found_ = platform::matchesMask(name, kDefaultCar) ||
             platform::matchesMask(name, kGameExecutable) ||
             (!hidden && (platform::matchesMask(name, maskFor(CarState::Active)) ||
                          platform::matchesMask(name, maskFor(CarState::Inactive))));
  }
  bool satisfied() const override { return found_; }

 private:
  bool found_ = false;
};

}  // namespace

bool isGameFolder(const std::string& folder) {
  if (folder.empty()) {
    return false;
  }
  try {
    GameFileSearch search;
    platform::scanFolder(folder, search);
    return search.satisfied();
  } catch (const platform::ProgramError&) {
    return false;
  }
}

std::string notGameFolderWarning(std::string_view folder) {
  return "The folder " + std::string(folder) +
         " is not a Viper Racing game folder: it holds no car files (*.car, *.cat), no " +
         std::string(kDefaultCar) + " and no " + std::string(kGameExecutable) + ".";
}

std::string noFolderChosenNotice(std::string_view folder) {
  return "No game folder was chosen, so Paddock shows the folder " + std::string(folder) +
         ", which is not a Viper Racing game folder.";
}

}  // namespace paddock
