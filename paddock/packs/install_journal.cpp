#include "paddock/packs/install_journal.h"

#include <unordered_map>

#include "platform/files/file_identity.h"
#include "platform/files/file_names.h"

namespace paddock::packs {

JournalEntry reviewedInstallEntry(const std::string& carFolder, const InstallReport& report) {
  std::unordered_map<std::string, const Replacement*> replacementOf;
  for (const Replacement& replacement : report.replaced) {
    replacementOf[replacement.carName] = &replacement;
  }
  JournalEntry entry;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < report.installed.size(); ++i) {
    const std::string& car = report.installed[i];
    JournalCar journalCar{car, {}};
    auto replaced = replacementOf.find(car);
    if (replaced != replacementOf.end()) {
      const Replacement& replacement = *replaced->second;
      journalCar.steps.push_back(
          TrashedStep{replacement.oldCar.name, replacement.oldCar.trashedPath});
      if (replacement.oldPicture) {
        journalCar.steps.push_back(
            TrashedStep{replacement.oldPicture->name, replacement.oldPicture->trashedPath});
      }
    }
    std::string picture = i < report.installedPictures.size() ? report.installedPictures[i] : "";
    for (const std::string& name : {car, picture}) {
      if (name.empty()) {
        continue;
      }
      if (auto identity = platform::fileIdentity(platform::joinPath(carFolder, name))) {
        journalCar.steps.push_back(AddedStep{name, *identity});
      }
    }
    names.push_back(car);
    entry.cars.push_back(std::move(journalCar));
  }
  entry.action = actionText("installing", names);
  return entry;
}

}  // namespace paddock::packs
