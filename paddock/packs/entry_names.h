// The names of a pack's entries: what an entry is by its name, and whether its path is one a
// pack may hold. Paths are UTF-8 text with "/" or "\" between their parts, as archives store
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paddock/packs/refusal.h"

namespace paddock::packs {

enum class EntryRole { Car, Picture, Other };

// A car by ".car" or ".cat", a picture by ".jpg", in any case.
EntryRole roleOfName(std::string_view bareName);

// The parts of a path, split at "/" and "\" (a pack made on Windows may use either), empty
// parts and "." left out.
std::vector<std::string> pathParts(std::string_view path);

// Why a car or picture of this path may not be installed from a pack; nothing when it may. The
// whole path is looked at, not only the name that would be written: a pack whose paths climb
// or name drives was made to harm.
std::optional<Reason> pathRefusal(std::string_view path);

// The name without its last extension ("Falcon-R" of "Falcon-R.car").
std::string_view stemOf(std::string_view bareName);

}  // namespace paddock::packs
