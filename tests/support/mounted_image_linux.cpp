/*
 * Builds an image file, formats it and mounts it on a folder beside it, through shell commands
 * that count as done only when they exit with 0. The constructor checks for root and /dev/fuse,
 * then mount() finds the tools, makes the image, attaches a loop device for exFAT and mounts. A
 * step that fails puts its reason in missing_ and returns; mounted() tests only that string, so a
 * new early return must set it too. The destructor undoes what was reached.
 */
#include "tests/support/mounted_image_linux.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace testing_support {
namespace {

// Room for a pack's install, which keeps 64 MiB free on the disk; the image file is sparse.
constexpr std::uintmax_t kImageBytes = 160 << 20;

// The tool's full path in the system's own folders, empty when missing: the window tests empty
// PATH, so that no test starts a program by chance.
std::string toolPath(const std::string& tool) {
  for (const char* folder :
       {"/usr/local/sbin", "/usr/local/bin", "/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    std::string path = std::string(folder) + "/" + tool;
    if (access(path.c_str(), X_OK) == 0) {
      return path;
    }
  }
  return {};
}

}  // namespace

const char* nameOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::Fat:
      return "FAT";
    case ImageKind::ExFat:
      return "exFAT";
    case ImageKind::Ntfs:
      return "NTFS";
  }
  return "";
}

// Both paths are built from place_, which must stay declared before them in the class.
MountedImage::MountedImage(ImageKind kind)
    : image_(place_ / "disk.img"), root_(place_ / "mounted") {
  if (geteuid() != 0) {
    missing_ = "mounting a file system image takes root";
    return;
  }
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    missing_ = "no /dev/fuse";
    return;
  }
  mount(kind);
}

bool MountedImage::run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

void MountedImage::mount(ImageKind kind) {
  struct Tools {
    const char* mkfs;
    const char* mkfsOptions;
    const char* mounter;
  };
  const Tools tools = kind == ImageKind::Fat     ? Tools{"mkfs.vfat", "", "fusefat"}
                      : kind == ImageKind::ExFat ? Tools{"mkfs.exfat", "", "mount.exfat-fuse"}
                                                 : Tools{"mkfs.ntfs", "-F -f -q", "ntfs-3g"};
  std::string mkfs = toolPath(tools.mkfs);
  std::string mounter = toolPath(tools.mounter);
  umount_ = toolPath("umount");
  losetup_ = toolPath("losetup");
  // Looked up before anything is made, so a missing umount or losetup stops the work while there
  // is nothing to undo. losetup is required for every kind, though only exFAT uses it.
  for (const auto& [tool, path] : {std::pair<std::string, std::string>{tools.mkfs, mkfs},
                                   {tools.mounter, mounter},
                                   {"umount", umount_},
                                   {"losetup", losetup_}}) {
    if (path.empty()) {
      missing_ = tool + " is not installed";
      return;
    }
  }
  std::filesystem::create_directory(root_);
  {
    std::FILE* file = std::fopen(image_.c_str(), "wb");
    if (file == nullptr) {
      missing_ = "cannot create the image";
      return;
    }
    std::fclose(file);
    // Growing the empty file sets its length without writing data: 160 << 20 is 167,772,160 bytes.
    std::filesystem::resize_file(image_, kImageBytes);
  }
  if (!run(mkfs + " " + tools.mkfsOptions + " '" + image_ + "'")) {
    missing_ = std::string(tools.mkfs) + " failed";
    return;
  }
  std::string device = image_;
  if (kind == ImageKind::ExFat) {
    // exfat-fuse mounts block devices only, as root.
    std::FILE* losetup = popen((losetup_ + " -f --show '" + image_ + "' 2>/dev/null").c_str(), "r");
    char line[256] = {};
    if (losetup != nullptr && std::fgets(line, sizeof line, losetup) != nullptr) {
      loopDevice_ = line;
      // losetup prints a line such as "/dev/loop0\n"; left in, the newline would become part of
      // the quoted device name in later commands.
      while (!loopDevice_.empty() && loopDevice_.back() == '\n') {
        loopDevice_.pop_back();
      }
    }
    if (losetup != nullptr) {
      pclose(losetup);
    }
    if (loopDevice_.empty()) {
      missing_ = "no loop device for the exFAT image";
      return;
    }
    device = loopDevice_;
  }
  std::string options = kind == ImageKind::Fat ? "-o rw+ " : "";
  if (!run(mounter + " " + options + "'" + device + "' '" + root_ + "'")) {
    missing_ = std::string(tools.mounter) + " could not mount the image";
    return;
  }
  mountedHere_ = true;
}

// Runs before place_ is destroyed, so the file system is unmounted before its folder is removed.
MountedImage::~MountedImage() {
  if (mountedHere_) {
    run(umount_ + " '" + root_ + "'");
  }
  // Tested apart from mountedHere_, since a mount that failed still leaves its loop device
  // attached. Detaching comes after unmounting, which frees the device.
  if (!loopDevice_.empty()) {
    run(losetup_ + " -d '" + loopDevice_ + "'");
  }
}

}  // namespace testing_support
