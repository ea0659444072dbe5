// The review of a drop, reading the pack once: every car and picture is written, as the walk
// reads it, into a file of the car folder that has no name yet; the figures are read from those
// files, and a picture is decoded small from its file when the review shows it. The install only
// names them (reviewed_install.h); a review let go (Cancel) closes and removes them, leaving
// nothing behind.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "paddock/car_spec/car_spec_reader.h"
#include "paddock/packs/pack_plan.h"
#include "paddock/packs/pack_progress.h"
#include "platform/files/new_file.h"
#include "platform/index/folder_index.h"
#include "platform/pictures/jpeg_decoder.h"

namespace paddock::packs {

// The box a car's picture is shown small in: pictures are decoded at the smallest scale that
// still covers it.
struct ThumbnailBox {
  int width = 96;
  int height = 60;
};

struct ReviewOptions {
  // How many of the unnamed files may stay open; the rest wait closed under hidden temporary
  // names. Nothing: as the system allows (platform::openFileBudget).
  std::optional<std::size_t> openFiles;
};

// What the review shows of one car beside its name.
struct ReviewedCar {
  std::optional<CarSpec> figures;
  std::string figuresUnreadable;  // why there are none, in English words
};

// A car's picture as the review shows it.
struct Thumbnail {
  platform::RgbImage picture;  // empty when the pack brings none or it cannot be decoded
  std::string unreadable;      // why a picture the pack brings cannot be shown
};

class ReviewedDrop {
 public:
  ReviewedDrop() = default;
  ReviewedDrop(ReviewedDrop&&) = default;
  ReviewedDrop& operator=(ReviewedDrop&&) = default;

  PackPlan plan;
  std::vector<ReviewedCar> cars;  // one for each of plan.cars, in its order

  // The picture of the plan's car number car, decoded from its unnamed file to cover box: only
  // the rows in view cost a decoding, and only those rows' pixels are held.
  Thumbnail thumbnail(std::size_t car, ThumbnailBox box);

  // The unnamed file the review wrote an entry into, by the entry's id; nothing for an entry it
  // did not keep. The install takes them over; what is left goes with the review.
  std::unique_ptr<platform::NewFile> takeFile(const std::string& id);
  bool holdsFile(const std::string& id) const { return files_.contains(id); }
  // Removes every file not taken: the cars the player left out, once the install is done.
  void releaseFiles() { files_.clear(); }
  std::size_t filesHeld() const { return files_.size(); }

 private:
  friend ReviewedDrop reviewDrop(const std::vector<std::string>&, const platform::FolderIndex&,
                                 CarState, const ReviewOptions&, PackProgress*);
  std::unordered_map<std::string, std::unique_ptr<platform::NewFile>> files_;
};

// Reads the dropped paths once for the car folder of index, as planDrop does, keeping each car
// and picture of the plan in an unnamed file of the car folder. A file the car folder cannot
// take raises its file error, and nothing is left behind. A cancelled review keeps nothing.
ReviewedDrop reviewDrop(const std::vector<std::string>& paths, const platform::FolderIndex& index,
                        CarState state, const ReviewOptions& options = {},
                        PackProgress* progress = nullptr);

}  // namespace paddock::packs
