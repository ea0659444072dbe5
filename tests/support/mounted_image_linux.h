// A real FAT, exFAT or NTFS file system for a test: an image made with the system's mkfs tools
// and mounted through FUSE (fusefat, exfat-fuse, ntfs-3g), as players' game folders on USB
// sticks and Windows disks are. Unmounted and removed when the test ends. Mounting takes root,
// /dev/fuse and the tools (scripts/install_packages.sh installs them); where one is missing the
// image is not mounted and says why, for the test to skip.
#pragma once

#include <ostream>
#include <string>

#include "tests/support/temp_folder.h"

namespace testing_support {

enum class ImageKind { Fat, ExFat, Ntfs };

const char* nameOf(ImageKind kind);
// How GoogleTest shows a test's kind of image.
inline void PrintTo(ImageKind kind, std::ostream* out) {
  *out << nameOf(kind);
}

class MountedImage {
 public:
  explicit MountedImage(ImageKind kind);
  ~MountedImage();
  MountedImage(const MountedImage&) = delete;
  MountedImage& operator=(const MountedImage&) = delete;

  bool mounted() const { return missing_.empty(); }
  // What keeps the image from being mounted: empty once it is.
  const std::string& missing() const { return missing_; }
  // The mounted file system's root folder.
  const std::string& root() const { return root_; }

 private:
  bool run(const std::string& command);
  void mount(ImageKind kind);

  TempFolder place_;
  std::string image_;
  std::string root_;
  std::string loopDevice_;
  std::string umount_;
  std::string losetup_;
  std::string missing_;
  bool mountedHere_ = false;
};

}  // namespace testing_support
