// The sample game folder: a dozen cars in both states with their pictures and performance
// figures, the game's default car, the placeholder picture and a game executable of the size
// the patcher expects, to try both programs on without the game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sample_car_file.h"
#include "tools/sample_pictures.h"

namespace tools {

struct SampleCar {
  std::string file;     // ".car" active, ".cat" inactive
  std::string picture;  // empty for a car without a picture
  std::string title;
  CarFigures figures;
  CarLook look;
  std::size_t fileSize;
};

const std::vector<SampleCar>& sampleCars();

// Fills folder, which must not exist or be empty, so that no game folder is ever written over.
// placeholder is the picture copied in as "nosuch.jpg". Throws std::runtime_error or
// std::filesystem::filesystem_error on failure.
void makeSampleGame(const std::filesystem::path& folder, const std::filesystem::path& placeholder);

}  // namespace tools
