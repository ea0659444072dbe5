/*
 * Writes a complete sample game folder to disk from a fixed table of cars. makeSampleGame checks
 * the placeholder and the folder first, then turns each table entry into a car file and, where a
 * picture is named, a JPEG drawn from the entry's look. The placeholder and a race.bin of the
 * expected size follow at the end. The table is built once and shared through sampleCars, so other
 * code can compare a folder with the same figures that were written into it.
 */
#include "tools/sample_game.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "gridfill/game_patch.h"
#include "tools/jpeg_writer.h"

namespace tools {
namespace {

// Sets the colours only; size and shape keep CarLook's defaults until withShape or withSize
// replaces them.
CarLook look(Colour body, Colour stripe, Colour skyTop, Colour skyBottom, Colour ground) {
  CarLook look;
  look.body = body;
  look.stripe = stripe;
  look.skyTop = skyTop;
  look.skyBottom = skyBottom;
  look.ground = ground;
  return look;
}

// Works on its own copy and returns it, so the calls nest around look() in the table. The four
// numbers are shares of the car's length and all of one type, so two swapped by mistake still
// compile and merely draw another car.
CarLook withShape(CarLook look, double roofStart, double roofLength, double roofHeight,
                  double noseDrop, bool spoiler) {
  look.roofStart = roofStart;
  look.roofLength = roofLength;
  look.roofHeight = roofHeight;
  look.noseDrop = noseDrop;
  look.spoiler = spoiler;
  return look;
}

// Cars that don't pass through here keep the default of 320 by 240. drawCarPicture derives the
// car's length from the width alone, so a lower picture leaves less sky above the car, not a
// smaller car.
CarLook withSize(CarLook look, int width, int height) {
  look.width = width;
  look.height = height;
  return look;
}

// The skies are used in pairs, top colour first: kDaySky fades to kHaze, kDusk to kSunset. The
// last three are grounds.
const Colour kDaySky{90, 150, 220};
const Colour kHaze{200, 220, 240};
const Colour kDusk{60, 40, 110};
const Colour kSunset{250, 150, 90};
const Colour kTarmac{80, 82, 88};
const Colour kGrass{70, 120, 60};
const Colour kSand{190, 170, 120};

// Entries are filled by position: file, picture, title, figures, look, file size. The figures run
// weight, power, its rpm, torque, its rpm. The size must be at least 84 plus the title's length or
// makeCarFile throws; Bullfrog's 2048 is well above its 92.
std::vector<SampleCar> makeCars() {
  return {
      {"viper.car",
       "viper.jpg",
       "Viper GTS",
       {3383, 450, 5200, 490, 3700},
       withShape(look({30, 60, 170}, {245, 245, 250}, kDaySky, kHaze, kTarmac), 0.36, 0.26, 0.11,
                 0.05, false),
       4096},
      {"Arrowhead GT.car",
       "Arrowhead GT.jpg",
       "Arrowhead GT",
       {2980, 420, 6400, 380, 4800},
       withShape(look({200, 20, 30}, {250, 250, 250}, kDaySky, kHaze, kTarmac), 0.32, 0.30, 0.12,
                 0.04, true),
       3584},
      // The picture's name differs in case from the car's: it is found all the same.
      {"comet_ss.car",
       "Comet_SS.JPG",
       "Comet SS",
       {3120, 375, 5800, 410, 4000},
       withShape(look({240, 200, 20}, {20, 20, 20}, kDusk, kSunset, kTarmac), 0.28, 0.38, 0.14,
                 0.02, false),
       3072},
      {"Falcon-R.car",
       "Falcon-R.jpg",
       "Falcon R",
       {2750, 510, 7200, 390, 5600},
       withSize(withShape(look({170, 180, 195}, {30, 70, 160}, kDaySky, kHaze, kSand), 0.38, 0.24,
                          0.10, 0.06, true),
                320, 200),
       2750},
      {"Ironhorse 454.car",
       "Ironhorse 454.jpg",
       "Ironhorse 454",
       {3650, 390, 4800, 500, 3200},
       withShape(look({20, 80, 45}, {230, 200, 60}, kDusk, kSunset, kGrass), 0.26, 0.42, 0.15, 0.0,
                 false),
       5120},
      {"Marlin Spyder.car",
       "Marlin Spyder.jpg",
       "Marlin Spyder",
       {2640.5f, 333.3f, 6750, 280, 5250},
       withShape(look({20, 150, 150}, {250, 250, 250}, kDaySky, kHaze, kGrass), 0.40, 0.22, 0.09,
                 0.04, false),
       3000},
      {"STINGRAY69.car",
       "STINGRAY69.jpg",
       "Stingray 69",
       {3210, 435, 5600, 460, 3600},
       withShape(look({240, 120, 20}, {20, 20, 20}, kDusk, kSunset, kTarmac), 0.34, 0.30, 0.12,
                 0.05, true),
       4500},
      {"Bullfrog.cat",
       "Bullfrog.jpg",
       "Bullfrog",
       {2200, 180, 5500, 160, 3500},
       withSize(withShape(look({130, 200, 40}, {250, 250, 250}, kDaySky, kHaze, kGrass), 0.22, 0.48,
                          0.18, 0.0, false),
                256, 192),
       2048},
      {"Cobalt Sprint.cat",
       "Cobalt Sprint.jpg",
       "Cobalt Sprint",
       {2890, 305, 6200, 295, 4400},
       withShape(look({20, 40, 120}, {200, 200, 210}, kDaySky, kHaze, kTarmac), 0.30, 0.34, 0.13,
                 0.03, false),
       3328},
      {"Hornet V8.cat",
       "Hornet V8.jpg",
       "Hornet V8",
       {3400, 470, 6000, 455, 4200},
       withSize(withShape(look({25, 25, 28}, {250, 210, 0}, kDusk, kSunset, kSand), 0.33, 0.31,
                          0.12, 0.04, true),
                288, 216),
       3901},
      {"Lynx Turbo.cat",
       "Lynx Turbo.jpg",
       "Lynx Turbo",
       {2710, 360, 6900, 310, 3900},
       withShape(look({240, 240, 240}, {210, 20, 20}, kDaySky, kHaze, kTarmac), 0.35, 0.27, 0.11,
                 0.05, true),
       2816},
      {"Pike Speedster.cat",
       "Pike Speedster.jpg",
       "Pike Speedster",
       {2480, 290, 6300, 250, 4700},
       withShape(look({120, 20, 40}, {230, 190, 120}, kDusk, kSunset, kGrass), 0.42, 0.20, 0.08,
                 0.05, false),
       2560},
      // No picture: the car manager shows its placeholder.
      {"Zephyr.cat",
       "",
       "Zephyr",
       {2950, 340, 6100, 330, 4300},
       withShape(look({150, 150, 150}, {40, 40, 40}, kDaySky, kHaze, kTarmac), 0.30, 0.34, 0.13,
                 0.03, false),
       3456},
  };
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  writeBytes(path.string(), bytes);
}

// The patcher recognises the game only by this size; the content is ours.
std::vector<unsigned char> raceBin() {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(gridfill::ExpectedSize), 0);
  std::string_view header = "Paddock sample game: stands in for race.bin by its size alone.";
  // The copy checks no bounds, so ExpectedSize must be at least the header's length; the bytes
  // after it stay zero.
  std::copy(header.begin(), header.end(), bytes.begin());
  return bytes;
}

void requireEmptyFolder(const std::filesystem::path& folder) {
  // The order of the tests matters: is_empty is also true for a file of zero bytes, so
  // is_directory has to rule out files first.
  if (std::filesystem::exists(folder) &&
      (!std::filesystem::is_directory(folder) || !std::filesystem::is_empty(folder))) {
    throw std::runtime_error(folder.string() +
                             " exists and is not an empty folder; choose a new one");
  }
  // Makes missing parent folders too, and does nothing when the empty folder is already there.
  std::filesystem::create_directories(folder);
}

}  // namespace

const std::vector<SampleCar>& sampleCars() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<SampleCar> cars = makeCars();
  return cars;
}

void makeSampleGame(const std::filesystem::path& folder, const std::filesystem::path& placeholder) {
  // Checked before the folder is touched, so a wrong placeholder path leaves no new folder behind.
  if (!std::filesystem::is_regular_file(placeholder)) {
    throw std::runtime_error("no placeholder picture at " + placeholder.string());
  }
  // A run that fails after this point can leave some files behind, and the next run then refuses
  // the folder until it is emptied.
  requireEmptyFolder(folder);
  for (const SampleCar& car : sampleCars()) {
    writeFile(folder / car.file, makeCarFile(car.figures, car.title, car.fileSize));
    // With an empty name, folder / car.picture would name the folder itself and not a file in it.
    if (!car.picture.empty()) {
      writeFile(folder / car.picture, encodeJpeg(drawCarPicture(car.look).toRgbPicture()));
    }
  }
  // copy_file throws if the target exists, so no car's picture may be called "nosuch.jpg".
  std::filesystem::copy_file(placeholder, folder / "nosuch.jpg");
  writeFile(folder / "race.bin", raceBin());
}

}  // namespace tools
