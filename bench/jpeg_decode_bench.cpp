// Decoding a 12-megapixel car picture (4000 x 3000, baseline and progressive), beside its floors
// on the same file in the same run: a bare libjpeg loop that keeps the whole picture, writing its
// rows into one full buffer prepared as our decoder prepares its own; djpeg run as a process;
// and, for reference, the bare loop with a plain buffer, and one that decodes into one reused
// row and so keeps nothing. Then what the picture box
// costs: only the part it shows decoded, against a picture of the box's own size decoded whole.
// Every figure is given in real and in processor time (the process's for ours and the loops,
// the child's own for djpeg); bench/run.sh prints the ratios at the end.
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/ratio_reporter.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/large_buffer.h"
#include "tools/jpeg_writer.h"

extern char** environ;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 240;

// Smooth gradients and waves, as a photograph's large areas are.
tools::Picture smoothPicture(int width, int height) {
  tools::Picture picture{width, height, tools::PixelKind::Rgb, {}};
  picture.pixels.resize(std::size_t(width) * height * 3);
  unsigned char* p = picture.pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<unsigned char>(x * 255 / width);
      p[1] = static_cast<unsigned char>(y * 255 / height);
      p[2] = static_cast<unsigned char>(128 + 127 * std::sin((x + 2 * y) / 150.0));
    }
  }
  return picture;
}

// The picture files, made once and removed at exit: the 12-megapixel picture baseline and
// progressive, and a picture of the box's size.
class PictureFiles {
 public:
  PictureFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jpeg-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    folder_ = pattern;
    tools::Picture large = smoothPicture(kWidth, kHeight);
    tools::writeBytes(path(name(false)), tools::encodeJpeg(large, {90, false}));
    tools::writeBytes(path(name(true)), tools::encodeJpeg(large, {90, true}));
    tools::writeBytes(path(smallName()), tools::encodeJpeg(smoothPicture(kBoxWidth, kBoxHeight)));
  }
  ~PictureFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& folder() const { return folder_; }
  static std::string name(bool progressive) { return progressive ? "progressive.jpg" : "car.jpg"; }
  static std::string smallName() { return "small.jpg"; }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
};

const PictureFiles& pictureFiles() {
  static PictureFiles files;
  return files;
}

bool progressiveArg(const benchmark::State& state) {
  return state.range(0) != 0;
}

void BM_DecodeJpegFile(benchmark::State& state) {
  const PictureFiles& files = pictureFiles();
  for (auto _ : state) {
    platform::RgbImage image =
        platform::decodeJpegFile(files.folder(), files.name(progressiveArg(state)));
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_DecodeJpegFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the picture box decodes of the large picture: the 320 x 240 pixels it shows.
void BM_DecodeShownPart(benchmark::State& state) {
  const PictureFiles& files = pictureFiles();
  for (auto _ : state) {
    platform::RgbPicturePart part = platform::decodeShownJpegFile(
        files.folder(), files.name(progressiveArg(state)), kBoxWidth, kBoxHeight);
    benchmark::DoNotOptimize(part.pixels.pixels.data());
  }
}
BENCHMARK(BM_DecodeShownPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the shown part: a picture of the box's own size, decoded whole.
void BM_Floor_DecodeBoxSizedPicture(benchmark::State& state) {
  const PictureFiles& files = pictureFiles();
  for (auto _ : state) {
    platform::RgbImage image = platform::decodeJpegFile(files.folder(), files.smallName());
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_Floor_DecodeBoxSizedPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](timeval t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Floor: djpeg decoding the file to RGB (its default PPM output), written to /dev/null. Its own
// processor time shows as cpu_ms, since the CPU column counts only this process.
void BM_Floor_DjpegProcess(benchmark::State& state) {
  std::string path = pictureFiles().path(PictureFiles::name(progressiveArg(state)));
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
  state.counters["cpu_ms"] = (childCpuSeconds() - cpuBefore) * 1000 /
                             double(std::max<std::int64_t>(state.iterations(), 1));
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Floor_DjpegProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare libjpeg decompression with libjpeg's own defaults, the file read by stdio, started and
// ready for its rows; it ends with the object.
struct BareDecompress {
  explicit BareDecompress(const std::string& path) : input(std::fopen(path.c_str(), "rb")) {
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, input);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
  }
  ~BareDecompress() {
    jpeg_destroy_decompress(&info);
    std::fclose(input);
  }
  BareDecompress(const BareDecompress&) = delete;
  BareDecompress& operator=(const BareDecompress&) = delete;

  FILE* input;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
};

// A bare decode of the whole picture; rowFor says where each output row goes.
template <typename RowFor>
void bareLibjpegDecode(const std::string& path, RowFor rowFor) {
  BareDecompress decode(path);
  jpeg_decompress_struct& info = decode.info;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rowFor(info);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
}

// A bare decode cropped to the box's columns with 64 pixels of margin on each side, and the
// box's part of the picture taken out of its rows.
struct BareBoxCrop {
  explicit BareBoxCrop(const std::string& path) : decode(path) {
    JDIMENSION left = (kWidth - kBoxWidth) / 2 - kMargin;
    JDIMENSION width = kBoxWidth + 2 * kMargin;
    jpeg_crop_scanline(&decode.info, &left, &width);
    row.resize(std::size_t(decode.info.output_width) * 3);
  }
  // Reads the next row, keeping its shown pixels as the box's row y.
  void readRowAs(std::size_t y) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&decode.info, rows, 1);
    std::memcpy(shown.data() + y * kBoxWidth * 3, row.data() + kMargin * 3, kBoxWidth * 3);
  }

  static constexpr int kMargin = 64;
  BareDecompress decode;
  std::vector<unsigned char> row;
  std::vector<unsigned char> shown =
      std::vector<unsigned char>(std::size_t(kBoxWidth) * kBoxHeight * 3);
};

// The whole picture's rows in one buffer made for each decode, as a plain program makes it; with
// bigPages the buffer is prepared as our decoder prepares its own (platform/large_buffer.h).
template <bool bigPages>
void decodeIntoWholeBuffer(benchmark::State& state) {
  std::string path = pictureFiles().path(PictureFiles::name(progressiveArg(state)));
  for (auto _ : state) {
    std::vector<unsigned char> pixels;
    bareLibjpegDecode(path, [&](const jpeg_decompress_struct& info) {
      std::size_t stride = std::size_t(info.output_width) * 3;
      if (pixels.empty()) {
        std::size_t bytes = stride * info.output_height;
        if (bigPages) {
          pixels.reserve(bytes);
          platform::adviseLargeBuffer(pixels.data(), bytes);
        }
        pixels.resize(bytes);
      }
      return pixels.data() + stride * info.output_scanline;
    });
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The fair floor: libjpeg's own work, every row written into a buffer of the whole picture
// prepared as ours is, so that the two differ only in what the decoder does around libjpeg.
void BM_Floor_LibjpegWholePicture(benchmark::State& state) {
  decodeIntoWholeBuffer<true>(state);
}
BENCHMARK(BM_Floor_LibjpegWholePicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// For reference: the same into a plain buffer, which takes its 36 MB one small page at a time.
void BM_Reference_LibjpegWholePictureSmallPages(benchmark::State& state) {
  decodeIntoWholeBuffer<false>(state);
}
BENCHMARK(BM_Reference_LibjpegWholePictureSmallPages)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// For reference: every row decoded into the same small buffer, as djpeg does; nothing is kept,
// so this loop does less than showing a picture needs.
void BM_Reference_LibjpegOneRow(benchmark::State& state) {
  std::string path = pictureFiles().path(PictureFiles::name(progressiveArg(state)));
  for (auto _ : state) {
    std::vector<unsigned char> row;
    bareLibjpegDecode(path, [&](const jpeg_decompress_struct& info) {
      row.resize(std::size_t(info.output_width) * 3);
      return row.data();
    });
    benchmark::DoNotOptimize(row.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Reference_LibjpegOneRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What skipping rows gains: the shown columns cropped as ours are, but every row read and
// turned into pixels instead of the rows outside the part being only entropy-decoded.
void BM_Reference_CropReadingEveryRow(benchmark::State& state) {
  std::string path = pictureFiles().path(PictureFiles::name(progressiveArg(state)));
  const JDIMENSION top = (kHeight - kBoxHeight) / 2;
  for (auto _ : state) {
    BareBoxCrop crop(path);
    jpeg_decompress_struct& info = crop.decode.info;
    while (info.output_scanline < info.output_height) {
      JDIMENSION y = info.output_scanline;
      if (y >= top && y < top + kBoxHeight) {
        crop.readRowAs(y - top);
      } else {
        JSAMPROW rows[1] = {crop.row.data()};
        jpeg_read_scanlines(&info, rows, 1);
      }
    }
    benchmark::DoNotOptimize(crop.shown.data());
    jpeg_finish_decompress(&info);
  }
}
BENCHMARK(BM_Reference_CropReadingEveryRow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What reading the data below the shown part costs: the same crop, but the rows below skipped
// to the end, which leaves their data unread (libjpeg then decodes nothing more). Ours reads on
// to the last row so that damage there meets the same checks as in a full decode.
void BM_Reference_CropSkippingToTheEnd(benchmark::State& state) {
  std::string path = pictureFiles().path(PictureFiles::name(progressiveArg(state)));
  for (auto _ : state) {
    BareBoxCrop crop(path);
    jpeg_decompress_struct& info = crop.decode.info;
    jpeg_skip_scanlines(&info, (kHeight - kBoxHeight) / 2);
    for (int y = 0; y < kBoxHeight; ++y) {
      crop.readRowAs(std::size_t(y));
    }
    jpeg_skip_scanlines(&info, info.output_height - info.output_scanline);
    benchmark::DoNotOptimize(crop.shown.data());
  }
}
BENCHMARK(BM_Reference_CropSkippingToTheEnd)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_support::Ratio> ratios;
  for (const char* arg : {"0", "1"}) {
    std::string kind = arg[0] == '1' ? "progressive" : "baseline";
    std::string ours = std::string("BM_DecodeJpegFile/") + arg;
    ratios.push_back({ours, std::string("BM_Floor_LibjpegWholePicture/") + arg,
                      "12 MP " + kind + ": ours / libjpeg loop keeping the picture"});
    ratios.push_back({ours, std::string("BM_Floor_DjpegProcess/") + arg,
                      "12 MP " + kind + ": ours / djpeg process"});
    ratios.push_back({ours, std::string("BM_Reference_LibjpegWholePictureSmallPages/") + arg,
                      "12 MP " + kind + ": ours / libjpeg loop, picture in small pages"});
    ratios.push_back({ours, std::string("BM_Reference_LibjpegOneRow/") + arg,
                      "12 MP " + kind + ": ours / libjpeg loop keeping one row"});
    ratios.push_back({std::string("BM_DecodeShownPart/") + arg, ours,
                      "12 MP " + kind + ": shown part / whole picture"});
    ratios.push_back({std::string("BM_DecodeShownPart/") + arg,
                      std::string("BM_Reference_CropReadingEveryRow/") + arg,
                      "12 MP " + kind + ": shown part / crop reading every row"});
    ratios.push_back({std::string("BM_DecodeShownPart/") + arg,
                      std::string("BM_Reference_CropSkippingToTheEnd/") + arg,
                      "12 MP " + kind + ": shown part / crop skipping to the end"});
    ratios.push_back({std::string("BM_DecodeShownPart/") + arg, "BM_Floor_DecodeBoxSizedPicture",
                      "12 MP " + kind + ": shown part / 320x240 picture"});
  }
  return bench_support::runWithRatios(argc, argv, ratios);
}
