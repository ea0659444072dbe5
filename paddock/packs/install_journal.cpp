/*
 * Builds one undo entry from an install's report, car by car in the order installed. The report
 * lists cars, pictures and replacements apart, so two maps are filled first and the pass over the
 * cars joins them. Within a car, the steps for trashed files come before those for added ones, as
 * a replacement moves the old files out first.
 */
#include "paddock/packs/install_journal.h"

#include <unordered_map>

#include "paddock/packs/entry_names.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_names.h"
#include "platform/text/case_folding.h"

namespace paddock::packs {

JournalEntry reviewedInstallEntry(const std::string& carFolder, const InstallReport& report) {
  std::unordered_map<std::string, const Replacement*> replacementOf;
  for (const Replacement& replacement : report.replaced) {
    replacementOf[replacement.carName] = &replacement;
  }
  std::unordered_map<std::string, std::string> pictureOfStem;
  for (const std::string& picture : report.installedPictures) {
    // Keyed by folded stem, so "Falcon-R.car" finds its picture even when the two names differ in
    // case.
    pictureOfStem[platform::foldedName(stemOf(picture))] = picture;
  }
  JournalEntry entry;
  std::vector<std::string> names;
  for (const std::string& car : report.installed) {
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
    auto named = pictureOfStem.find(platform::foldedName(stemOf(car)));
    std::string picture = named == pictureOfStem.end() ? "" : named->second;
    for (const std::string& name : {car, picture}) {
      if (name.empty()) {
        continue;
      }
      // The identity is read from the folder now, so this must run while the files are still as
      // installed; a file without one gets no step.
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
