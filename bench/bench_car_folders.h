// The car folders the benches measure on: `cars` files named "Car N Turbo", half of them active
// and half inactive, each made once per size in the temporary folder and removed by
// removeMadeCarFolders when the bench ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tools/jpeg_writer.h"

namespace bench_support {

inline std::string carName(int index, const char* extension) {
  return "Car " + std::to_string(index) + " Turbo" + extension;
}

// The folders made so far, by size; a map, so that references to them stay valid.
inline std::map<int, std::string>& madeCarFolders() {
  static std::map<int, std::string> made;
  return made;
}

enum class Placeholder { None, Grey };

// The folder of `cars` cars for the bench named `bench`; with a grey placeholder picture where the
// window is to show one.
inline const std::string& carFolder(const std::string& bench, int cars,
                                    Placeholder placeholder = Placeholder::None) {
  if (auto found = madeCarFolders().find(cars); found != madeCarFolders().end()) {
    return found->second;
  }
  std::string path = std::filesystem::temp_directory_path() /
                     (bench + "-" + std::to_string(getpid()) + "-" + std::to_string(cars));
  std::filesystem::create_directories(path);
  for (int i = 0; i < cars; ++i) {
    std::ofstream(path + "/" + carName(i, i % 2 == 0 ? ".car" : ".cat")) << "car";
  }
  if (placeholder == Placeholder::Grey) {
    tools::Picture picture{320, 240, tools::PixelKind::Rgb, {}};
    picture.pixels.assign(320 * 240 * 3, 160);
    tools::writeBytes(path + "/nosuch.jpg", tools::encodeJpeg(picture));
  }
  return madeCarFolders().emplace(cars, path).first->second;
}

inline void removeMadeCarFolders() {
  for (const auto& [cars, path] : madeCarFolders()) {
    std::filesystem::remove_all(path);
  }
}

}  // namespace bench_support
