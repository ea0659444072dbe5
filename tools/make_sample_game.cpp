// make_sample_game: writes the sample game folder to try Paddock and Gridfill on, and draws the
// pictures that ship with Paddock (its placeholder and its icon).
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/jpeg_writer.h"
#include "tools/png_writer.h"
#include "tools/sample_game.h"
#include "tools/sample_pictures.h"

namespace {

const char* const kUsage =
    "usage: make_sample_game <folder> [placeholder.jpg]\n"
    "         writes a sample game folder (the folder must not exist or be empty)\n"
    "       make_sample_game --placeholder <file.jpg>\n"
    "         draws Paddock's placeholder picture\n"
    "       make_sample_game --icon <file.png>\n"
    "         draws Paddock's 32 x 32 icon\n"
    "       make_sample_game --scan-bomb <file.jpg>\n"
    "         writes the placeholder as a progressive picture with its first scan repeated\n"
    "         1,000 times, a seed for the picture decoder's fuzzer\n";

// The placeholder installed beside this program, else the one in the source tree.
std::filesystem::path defaultPlaceholder() {
  // With an error code the call does not throw where /proc is missing; the path from the source
  // tree is used instead.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path beside = self.parent_path() / "nosuch.jpg";
    if (std::filesystem::is_regular_file(beside)) {
      return beside;
    }
  }
  // PADDOCK_SOURCE_DIR is fixed when the program is built, and the path is returned unchecked: a
  // missing file shows only when the picture is read.
  return std::filesystem::path(PADDOCK_SOURCE_DIR) / "paddock" / "resources" / "nosuch.jpg";
}

// Returns 0 when done and 2 after printing the usage for a wrong call. Failures while drawing or
// writing arrive as exceptions, which main turns into 1.
int run(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << kUsage;
    return 2;
  }
  std::string_view first = argv[1];
  if (first == "--placeholder" && argc == 3) {
    tools::writeBytes(argv[2], tools::encodeJpeg(tools::drawPlaceholderPicture().toRgbPicture()));
  } else if (first == "--scan-bomb" && argc == 3) {
    tools::JpegSettings progressive;
    // Progressive coding splits the picture over several scans, so the first one, which is
    // repeated, holds only part of the data. With the original the file has it 1,001 times.
    progressive.progressive = true;
    tools::writeBytes(
        argv[2],
        tools::repeatFirstScan(
            tools::encodeJpeg(tools::drawPlaceholderPicture().toRgbPicture(), progressive), 1000));
  } else if (first == "--icon" && argc == 3) {
    tools::writeBytes(argv[2], tools::encodePng(tools::drawPaddockIcon()));
  } else if (first.starts_with("-")) {
    std::cerr << kUsage;
    return 2;
  } else {
    // Looked up only when no placeholder is given, so an explicit one works without an installed
    // copy.
    std::filesystem::path placeholder = argc == 3 ? argv[2] : defaultPlaceholder();
    tools::makeSampleGame(argv[1], placeholder);
    std::cout << "sample game folder written to " << argv[1] << "\n";
  }
  return 0;
}

}  // namespace

// Every standard exception ends here as one line on the error stream, so a script can tell a
// failed run (1) from a wrong call (2).
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "make_sample_game: " << error.what() << "\n";
    return 1;
  }
}
