// Decoding a 12-megapixel car picture, beside its floors: djpeg run as a process on the same
// file, and a bare libjpeg loop that decodes into one reused row as djpeg does.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// jpeglib.h needs FILE and size_t declared before it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/jpeg_decoder.h"
#include "tools/jpeg_writer.h"

extern char** environ;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth gradients and waves, as a photograph's large areas are.
tools::Picture smoothPicture() {
  tools::Picture picture{kWidth, kHeight, tools::PixelKind::Rgb, {}};
  picture.pixels.resize(std::size_t(kWidth) * kHeight * 3);
  unsigned char* p = picture.pixels.data();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x, p += 3) {
      p[0] = static_cast<unsigned char>(x * 255 / kWidth);
      p[1] = static_cast<unsigned char>(y * 255 / kHeight);
      p[2] = static_cast<unsigned char>(128 + 127 * std::sin((x + 2 * y) / 150.0));
    }
  }
  return picture;
}

// The picture file, made once and removed at exit.
class PictureFile {
 public:
  PictureFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jpeg-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    folder_ = pattern;
    tools::writeBytes(path(), tools::encodeJpeg(smoothPicture(), {90, false}));
  }
  ~PictureFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& folder() const { return folder_; }
  std::string name() const { return "car.jpg"; }
  std::string path() const { return folder_ + "/" + name(); }

 private:
  std::string folder_;
};

const PictureFile& pictureFile() {
  static PictureFile file;
  return file;
}

void BM_DecodeJpegFile(benchmark::State& state) {
  const PictureFile& file = pictureFile();
  for (auto _ : state) {
    platform::RgbImage image = platform::decodeJpegFile(file.folder(), file.name());
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DecodeJpegFile)->Unit(benchmark::kMillisecond)->UseRealTime();

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](timeval t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Floor: djpeg decoding the file to RGB (its default PPM output), written to /dev/null. Its own
// processor time shows as djpeg_cpu_ms, since the CPU column counts only this process.
void BM_DjpegProcess(benchmark::State& state) {
  std::string path = pictureFile().path();
  std::string program = "djpeg";
  std::string outFlag = "-outfile";
  std::string out = "/dev/null";
  char* argv[] = {program.data(), outFlag.data(), out.data(), path.data(), nullptr};
  double cpuBefore = childCpuSeconds();
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("djpeg cannot be started (package libjpeg-turbo-progs)");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("djpeg failed");
      return;
    }
  }
  state.counters["djpeg_cpu_ms"] = (childCpuSeconds() - cpuBefore) * 1000 /
                                   double(std::max<std::int64_t>(state.iterations(), 1));
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DjpegProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor without a process start: libjpeg's own defaults, the file read by stdio and every row
// decoded into the same small buffer.
void BM_LibjpegRowLoop(benchmark::State& state) {
  std::string path = pictureFile().path();
  for (auto _ : state) {
    FILE* input = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, input);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(std::size_t(info.output_width) * 3);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) {
      jpeg_read_scanlines(&info, rows, 1);
    }
    benchmark::DoNotOptimize(row.data());
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(input);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_LibjpegRowLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
