// Car packs as players download them, written by libarchive's own writer into real files: the
// tests' packs, from plain ones to hostile ones.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

enum class PackFormat { Zip, StoredZip, SevenZip, TarGz, ZipCp437 };

enum class PackEntryKind { File, Folder, SymbolicLink, HardLink, Device };

struct PackItem {
  std::string path;  // UTF-8, as the archive is to store it
  std::string bytes;
  PackEntryKind kind = PackEntryKind::File;
  std::string target;  // of a link
  // Of a file in a tar: where its data lies, as (offset, length); the rest of its bytes, zeros,
  // are holes that the tar leaves out.
  std::vector<std::pair<std::int64_t, std::int64_t>> dataRegions = {};
};

// A plain file entry.
PackItem packFile(std::string path, std::string bytes);

// The pack's bytes. ZipCp437 writes names without zip's UTF-8 flag, in the DOS code page.
std::string packBytes(PackFormat format, const std::vector<PackItem>& items,
                      const std::string& passphrase = "");

// A zip's bytes with every entry marked as packed by another method, in its local header and in
// the central directory: 9 is Deflate64, which 7-Zip writes and libarchive cannot unpack.
std::string withZipMethod(std::string zip, std::uint16_t method);

// Writes the pack's bytes to a file.
void writePack(const std::string& path, PackFormat format, const std::vector<PackItem>& items,
               const std::string& passphrase = "");

// Bytes that stand for a car file: recognisable by their label, and of the size asked for.
std::string carBytes(const std::string& label, std::size_t size = 64);

// Bytes that stand for a car's picture: a JPEG's start-of-image marker, then the label.
std::string pictureBytes(const std::string& label);

}  // namespace testing_support
