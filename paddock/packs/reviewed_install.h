// Installing a reviewed drop: the cars the player chose, already written by the review into
// files without a name, are made durable and named (under their own name, a free one, or in the
// place of the folder's car of their name). Nothing of the pack is read again.
#pragma once

#include <vector>

#include "paddock/packs/drop_review.h"
#include "paddock/packs/pack_install.h"
#include "paddock/packs/review_choices.h"
#include "platform/files/trash.h"

namespace paddock::packs {

// Installs the cars of drop by choices (one for each of drop.plan.cars) into the car folder of
// index, which is read again first when the folder changed since the review. Cars replaced go
// with their pictures to trash. What is not installed is removed with the review.
InstallReport installReviewed(ReviewedDrop& drop, const std::vector<CarChoice>& choices,
                              platform::FolderIndex& index, platform::Trash& trash,
                              PackProgress* progress = nullptr);

}  // namespace paddock::packs
