#include "platform/pictures/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/errors/program_error.h"
#include "platform/files/file.h"
#include "platform/pictures/large_buffer.h"

namespace platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. Ours jumps back
// to the guarded step that called into the library; no C++ object lives in the frames jumped
// over, so nothing is skipped, and the Decompressor that owns the library state frees it.
struct ErrorJump {
  jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings, such as a picture whose data ends early, are not printed: libjpeg fills what is
// missing with grey and the picture is shown as far as its data goes.
void stayQuiet(j_common_ptr) {}

// libjpeg calls the progress monitor as it goes, in every pass over the picture and for every
// scan it takes in; a picture beyond the limits ends there, through the error exit.
void limitScans(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  auto scans = static_cast<std::uint64_t>(info->input_scan_number);
  std::uint64_t pixels = std::uint64_t{info->image_width} * info->image_height;
  if (info->input_scan_number > kJpegScanLimit || scans * pixels > kJpegWorkLimit) {
    common->err->msg_code = JERR_IMAGE_TOO_BIG;
    common->err->error_exit(common);
  }
}

using Step = void (*)(j_decompress_ptr info, void* context);

// One decompression, its library state freed on every path out.
class Decompressor {
 public:
  Decompressor() {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = jumpOut;
    errors_.manager.output_message = stayQuiet;
    progress_.progress_monitor = limitScans;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct& info() { return info_; }
  // Given to the library once it has set up its state, which clears what was there before.
  jpeg_progress_mgr* progress() { return &progress_; }

  // Runs step, raising a fatal libjpeg error as the JPEG error of its message code.
  void run(Step step, void* context) {
    if (!returnsNormally(step, context)) {
      throw jpegError(errors_.manager.msg_code);
    }
  }

 private:
  bool returnsNormally(Step step, void* context) {
    if (setjmp(errors_.jump) != 0) {
      return false;
    }
    step(&info_, context);
    return true;
  }

  // Zeroed, so that destroying it is safe even when creating it failed half-way.
  jpeg_decompress_struct info_{};
  ErrorJump errors_{};
  jpeg_progress_mgr progress_{};
};

enum class ScaleFor { WholeSize, FittingTheBox, CoveringTheBox };

struct Input {
  const unsigned char* data;
  std::size_t size;
  jpeg_progress_mgr* progress;
  // For a scaled decode, the box the picture is to fit in or to cover; none for a decode at full
  // size.
  ScaleFor scaleFor = ScaleFor::WholeSize;
  int boxWidth = 0;
  int boxHeight = 0;
};

// The smallest of libjpeg's scales M/8 at which the picture still covers the size wanted (the
// size it has when fitted into the box, or the box itself): scaled down from there it stays
// sharp.
void chooseScale(jpeg_decompress_struct& info, ScaleFor scaleFor, int boxWidth, int boxHeight) {
  JpegSize wanted{boxWidth, boxHeight};
  if (scaleFor == ScaleFor::FittingTheBox) {
    wanted = fittedSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                        boxWidth, boxHeight);
  }
  info.scale_denom = 8;
  for (unsigned scale = 1; scale <= 8; ++scale) {
    std::uint64_t width = (std::uint64_t{info.image_width} * scale + 7) / 8;
    std::uint64_t height = (std::uint64_t{info.image_height} * scale + 7) / 8;
    if (width >= static_cast<std::uint64_t>(wanted.width) &&
        height >= static_cast<std::uint64_t>(wanted.height)) {
      info.scale_num = scale;
      return;
    }
  }
  info.scale_num = 8;
}

bool isCmyk(J_COLOR_SPACE space) {
  return space == JCS_CMYK || space == JCS_YCCK;
}

void readHeader(j_decompress_ptr info, void* context) {
  const Input& input = *static_cast<const Input*>(context);
  jpeg_create_decompress(info);
  info->progress = input.progress;
  jpeg_mem_src(info, input.data, static_cast<unsigned long>(input.size));
  jpeg_read_header(info, TRUE);
  // libjpeg turns every three-component and greyscale picture into RGB itself, straight into
  // our rows; only CMYK comes out as four components for us to convert.
  info->out_color_space = isCmyk(info->jpeg_color_space) ? JCS_CMYK : JCS_EXT_RGB;
  if (input.scaleFor != ScaleFor::WholeSize && input.boxWidth > 0 && input.boxHeight > 0) {
    chooseScale(*info, input.scaleFor, input.boxWidth, input.boxHeight);
  }
  jpeg_calc_output_dimensions(info);
}

// Sets up decoding; a progressive picture is read whole here, into buffers that libjpeg takes
// from what the memory limit leaves it.
void startDecompress(j_decompress_ptr info, void*) {
  jpeg_start_decompress(info);
}

struct RgbOutput {
  JSAMPROW* rows;  // one pointer per picture row, into the result
};

void readRgbRows(j_decompress_ptr info, void* context) {
  JSAMPROW* rows = static_cast<RgbOutput*>(context)->rows;
  while (info->output_scanline < info->output_height) {
    JDIMENSION done = info->output_scanline;
    if (jpeg_read_scanlines(info, rows + done, info->output_height - done) == 0) {
      break;  // only a suspending source returns nothing; ours never does
    }
  }
}

struct CmykOutput {
  JSAMPROW row;           // one CMYK row as libjpeg gives it
  unsigned char* pixels;  // the RGB result
};

unsigned char scaledProduct(unsigned a, unsigned b) {
  return static_cast<unsigned char>((a * b + 127) / 255);
}

// Adobe's programs store CMYK inverted (0 is full ink) and mark the file with their APP14
// marker; other writers store ink amounts as they are.
void cmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    unsigned flip = inverted ? 0 : 255;
    unsigned black = cmyk[3] ^ flip;
    rgb[0] = scaledProduct(cmyk[0] ^ flip, black);
    rgb[1] = scaledProduct(cmyk[1] ^ flip, black);
    rgb[2] = scaledProduct(cmyk[2] ^ flip, black);
  }
}

void readCmykRows(j_decompress_ptr info, void* context) {
  const CmykOutput& output = *static_cast<CmykOutput*>(context);
  std::size_t stride = std::size_t{info->output_width} * 3;
  bool inverted = info->saw_Adobe_marker;
  while (info->output_scanline < info->output_height) {
    JDIMENSION y = info->output_scanline;
    JSAMPROW row = output.row;
    if (jpeg_read_scanlines(info, &row, 1) == 0) {
      break;
    }
    cmykRowToRgb(row, output.pixels + y * stride, info->output_width, inverted);
  }
}

// Refuses a picture whose pixels alone would not fit in the memory limit, and leaves libjpeg
// what remains of it for its own buffers (a progressive picture keeps all its coefficients).
std::size_t reservePixelMemory(jpeg_decompress_struct& info) {
  std::uint64_t bytes = std::uint64_t{info.output_width} * info.output_height * 3;
  if (bytes > kJpegMemoryLimit) {
    throw jpegError(JERR_IMAGE_TOO_BIG);
  }
  info.mem->max_memory_to_use = static_cast<long>(kJpegMemoryLimit - bytes);
  return static_cast<std::size_t>(bytes);
}

// The columns a cropped decode asks libjpeg for beyond the shown ones, on each side, in blocks
// of the widest colour block (8 pixels times the horizontal subsampling). libjpeg treats the
// crop's edges as the picture's: a progressive picture whose data ends early has its blocks
// smoothed with two neighbours on either side, and subsampled colour is spread from the next
// colour pixel, one block further. Four blocks keep every shown pixel as a full decode gives it.
constexpr JDIMENSION kCropMarginBlocks = 4;

struct ShownOutput {
  PixelRect shown;
  JDIMENSION cropLeft;  // the first column libjpeg decodes, at or left of shown.left
  JDIMENSION cropWidth;
  unsigned char* pixels;  // the shown part's RGB rows
  unsigned char* row;     // one decoded row, as wide as the crop
};

void cropColumns(j_decompress_ptr info, void* context) {
  auto& output = *static_cast<ShownOutput*>(context);
  jpeg_crop_scanline(info, &output.cropLeft, &output.cropWidth);
}

// Reads the shown rows, and skips the others without leaving any of the picture's data unread:
// the rows above the part and all but the last row below it are entropy-decoded without being
// turned into pixels, and the last row is read, so that damage anywhere in the picture is met as
// a full decode meets it. Skipping to the very end would leave the rest of the data unread.
void readShownRows(j_decompress_ptr info, void* context) {
  const auto& output = *static_cast<const ShownOutput*>(context);
  const bool cmyk = info->out_color_space == JCS_CMYK;
  const std::size_t components = cmyk ? 4 : 3;
  JSAMPROW rowPointer = output.row;
  const std::size_t shownStride = std::size_t(output.shown.width) * 3;
  const unsigned char* shownStart =
      output.row + (std::size_t(output.shown.left) - output.cropLeft) * components;
  jpeg_skip_scanlines(info, static_cast<JDIMENSION>(output.shown.top));
  for (int y = 0; y < output.shown.height; ++y) {
    if (jpeg_read_scanlines(info, &rowPointer, 1) == 0) {
      return;  // only a suspending source returns nothing; ours never does
    }
    unsigned char* target = output.pixels + std::size_t(y) * shownStride;
    if (cmyk) {
      cmykRowToRgb(shownStart, target, static_cast<JDIMENSION>(output.shown.width),
                   info->saw_Adobe_marker);
    } else {
      std::memcpy(target, shownStart, shownStride);
    }
  }
  JDIMENSION below = info->output_height - info->output_scanline;
  if (below > 1) {
    jpeg_skip_scanlines(info, below - 1);
  }
  if (below > 0) {
    jpeg_read_scanlines(info, &rowPointer, 1);
  }
}

// Reading the whole file first lets every picture go through one decoding path.
std::vector<unsigned char> readPictureFile(std::string_view folder, std::string_view name) {
  std::optional<File> file;
  try {
    file.emplace(File::open(folder, name, File::Access::Read));
  } catch (const ProgramError&) {
    throw streamCannotOpen(std::string(name));
  }
  // A file too large to decode is refused before it is read.
  std::int64_t size = file->size();
  if (static_cast<std::uint64_t>(size) > kJpegMemoryLimit) {
    throw jpegError(JERR_IMAGE_TOO_BIG);
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  bytes.resize(file->readSome(bytes.data(), bytes.size()));
  file->close();
  return bytes;
}

// Reads the picture's header and sets up decoding, with the refusals every decode makes: the
// limits apply to the whole picture, however little of it is wanted. Returns the bytes its
// pixels take.
std::size_t startDecoding(Decompressor& decompressor, const unsigned char* data, std::size_t size,
                          ScaleFor scaleFor = ScaleFor::WholeSize, int boxWidth = 0,
                          int boxHeight = 0) {
  if (size > kJpegMemoryLimit) {
    throw jpegError(JERR_IMAGE_TOO_BIG);
  }
  Input input{data, size, decompressor.progress(), scaleFor, boxWidth, boxHeight};
  decompressor.run(readHeader, &input);
  std::size_t pixelBytes = reservePixelMemory(decompressor.info());
  decompressor.run(startDecompress, nullptr);
  return pixelBytes;
}

RgbImage readWholePicture(Decompressor& decompressor, std::size_t pixelBytes) {
  jpeg_decompress_struct& info = decompressor.info();
  RgbImage image;
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.reserve(pixelBytes);
  adviseLargeBuffer(image.pixels.data(), pixelBytes);
  image.pixels.resize(pixelBytes);
  if (info.out_color_space == JCS_CMYK) {
    std::vector<unsigned char> row(std::size_t{info.output_width} * 4);
    CmykOutput output{row.data(), image.pixels.data()};
    decompressor.run(readCmykRows, &output);
  } else {
    std::size_t stride = std::size_t{info.output_width} * 3;
    std::vector<JSAMPROW> rows(info.output_height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
      rows[y] = image.pixels.data() + y * stride;
    }
    RgbOutput output{rows.data()};
    decompressor.run(readRgbRows, &output);
  }
  // jpeg_finish_decompress is left out on purpose: once every row is out the picture is
  // complete, and damage after its last scan must not cost the user a picture already decoded.
  return image;
}

RgbImage readShownPart(Decompressor& decompressor, const PixelRect& shown) {
  jpeg_decompress_struct& info = decompressor.info();
  RgbImage image;
  image.width = shown.width;
  image.height = shown.height;
  image.pixels.resize(std::size_t(shown.width) * std::size_t(shown.height) * 3);
  auto left = static_cast<JDIMENSION>(shown.left);
  auto margin = kCropMarginBlocks * DCTSIZE * static_cast<JDIMENSION>(info.max_h_samp_factor);
  JDIMENSION cropLeft = left > margin ? left - margin : 0;
  JDIMENSION cropEnd =
      std::min<JDIMENSION>(info.output_width, left + static_cast<JDIMENSION>(shown.width) + margin);
  ShownOutput output{shown, cropLeft, cropEnd - cropLeft, image.pixels.data(), nullptr};
  decompressor.run(cropColumns, &output);
  std::vector<unsigned char> row(std::size_t{info.output_width} * 4);  // CMYK's width at most
  output.row = row.data();
  decompressor.run(readShownRows, &output);
  return image;  // without jpeg_finish_decompress, as readWholePicture
}

}  // namespace

RgbImage decodeJpeg(const unsigned char* data, std::size_t size) {
  if (size == 0) {
    return {};
  }
  Decompressor decompressor;
  std::size_t pixelBytes = startDecoding(decompressor, data, size);
  return readWholePicture(decompressor, pixelBytes);
}

RgbImage decodeJpegToCover(const unsigned char* data, std::size_t size, int boxWidth,
                           int boxHeight) {
  if (size == 0) {
    return {};
  }
  Decompressor decompressor;
  std::size_t pixelBytes =
      startDecoding(decompressor, data, size, ScaleFor::CoveringTheBox, boxWidth, boxHeight);
  return readWholePicture(decompressor, pixelBytes);
}

RgbPicturePart decodeShownJpeg(const unsigned char* data, std::size_t size, int boxWidth,
                               int boxHeight) {
  RgbPicturePart part;
  if (size == 0) {
    return part;
  }
  Decompressor decompressor;
  std::size_t pixelBytes = startDecoding(decompressor, data, size);
  jpeg_decompress_struct& info = decompressor.info();
  part.pictureWidth = static_cast<int>(info.output_width);
  part.pictureHeight = static_cast<int>(info.output_height);
  part.shown = shownPart(boxWidth, boxHeight, part.pictureWidth, part.pictureHeight);
  bool whole = part.shown.width == part.pictureWidth && part.shown.height == part.pictureHeight;
  part.pixels =
      whole ? readWholePicture(decompressor, pixelBytes) : readShownPart(decompressor, part.shown);
  return part;
}

JpegSize fittedSize(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) {
    return {0, 0};
  }
  if (pictureWidth <= boxWidth && pictureHeight <= boxHeight) {
    return {pictureWidth, pictureHeight};
  }
  // Whichever side meets the box first sets the scale; the other is rounded, at least a pixel.
  if (std::int64_t{pictureWidth} * boxHeight >= std::int64_t{pictureHeight} * boxWidth) {
    auto height = (std::int64_t{pictureHeight} * boxWidth + pictureWidth / 2) / pictureWidth;
    return {boxWidth, std::max(1, static_cast<int>(height))};
  }
  auto width = (std::int64_t{pictureWidth} * boxHeight + pictureHeight / 2) / pictureHeight;
  return {std::max(1, static_cast<int>(width)), boxHeight};
}

RgbImage decodeScaledJpeg(const unsigned char* data, std::size_t size, int boxWidth,
                          int boxHeight) {
  if (size == 0) {
    return {};
  }
  Decompressor decompressor;
  std::size_t pixelBytes =
      startDecoding(decompressor, data, size, ScaleFor::FittingTheBox, boxWidth, boxHeight);
  return readWholePicture(decompressor, pixelBytes);
}

RgbImage decodeScaledJpegFile(std::string_view folder, std::string_view name, int boxWidth,
                              int boxHeight) {
  std::vector<unsigned char> bytes = readPictureFile(folder, name);
  return decodeScaledJpeg(bytes.data(), bytes.size(), boxWidth, boxHeight);
}

RgbImage decodeJpegFile(std::string_view folder, std::string_view name) {
  std::vector<unsigned char> bytes = readPictureFile(folder, name);
  return decodeJpeg(bytes.data(), bytes.size());
}

RgbPicturePart decodeShownJpegFile(std::string_view folder, std::string_view name, int boxWidth,
                                   int boxHeight) {
  std::vector<unsigned char> bytes = readPictureFile(folder, name);
  return decodeShownJpeg(bytes.data(), bytes.size(), boxWidth, boxHeight);
}

}  // namespace platform
