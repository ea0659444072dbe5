/*
 * Builds archives in memory with libarchive from a list of described entries, and can put them on
 * disk. packBytes is the centre: it makes a writer, lets setFormat choose format and filter, adds
 * the passphrase, opens the writer on a buffer and hands each item to addItem. That order matters,
 * since options go to a format already chosen and must be settled before opening. writePack saves
 * the result, while withZipMethod alters a finished zip afterwards. Most libarchive results pass
 * through check, which turns failures into exceptions.
 */
#include "tests/paddock/packs/pack_builder.h"

#include <archive.h>
#include <archive_entry.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/text/unicode_names.h"

namespace testing_support {
namespace {

struct ArchiveFree {
  void operator()(archive* a) const { archive_write_free(a); }
};
// Releases the entry also when check throws midway through addItem.
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// libarchive's results are zero for success and negative for trouble, lower being worse. Warnings
// pass; only ARCHIVE_FAILED and ARCHIVE_FATAL throw.
void check(int result, archive* a) {
  if (result < ARCHIVE_WARN) {
    throw std::runtime_error(std::string("libarchive: ") + archive_error_string(a));
  }
}

// libarchive on Windows passes 8-bit names through the C runtime's locale, which is "C" here
// and holds no character beyond Latin-1: names go in as UTF-16 there, from which every format's
// writer converts directly. On POSIX the locale is UTF-8 (platform::Utf8TextScope).
#ifdef _WIN32
std::wstring wideOf(const std::string& utf8) {
  // The first call only measures, in UTF-16 units. As the source length is given explicitly, no
  // terminator is counted, and the string is exactly as long as the name.
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

void setPathname(archive_entry* entry, const std::string& utf8) {
  archive_entry_copy_pathname_w(entry, wideOf(utf8).c_str());
}
void setSymlink(archive_entry* entry, const std::string& utf8) {
  archive_entry_copy_symlink_w(entry, wideOf(utf8).c_str());
}
void setHardlink(archive_entry* entry, const std::string& utf8) {
  archive_entry_copy_hardlink_w(entry, wideOf(utf8).c_str());
}
#else
void setPathname(archive_entry* entry, const std::string& utf8) {
  archive_entry_set_pathname_utf8(entry, utf8.c_str());
}
void setSymlink(archive_entry* entry, const std::string& utf8) {
  archive_entry_set_symlink_utf8(entry, utf8.c_str());
}
void setHardlink(archive_entry* entry, const std::string& utf8) {
  archive_entry_set_hardlink_utf8(entry, utf8.c_str());
}
#endif

// A zip names its entries in UTF-8 with the flag that says so, as zip tools of today write them,
// whatever the system's own encoding of names.
void setFormat(archive* a, PackFormat format) {
  switch (format) {
    case PackFormat::Zip:
      check(archive_write_set_format_zip(a), a);
      check(archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8"), a);
      break;
    case PackFormat::StoredZip:
      check(archive_write_set_format_zip(a), a);
      check(archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8"), a);
      // Stored entries keep their bytes unchanged in the zip, so a test can find a car's bytes
      // there and damage a chosen one.
      check(archive_write_set_format_option(a, "zip", "compression", "store"), a);
      break;
    case PackFormat::ZipCp437:
      check(archive_write_set_format_zip(a), a);
      check(archive_write_set_format_option(a, "zip", "hdrcharset", "CP437"), a);
      break;
    case PackFormat::SevenZip:
      check(archive_write_set_format_7zip(a), a);
      break;
    case PackFormat::TarGz:
      // Restricted pax adds extended headers only for entries that need them, such as one with
      // dataRegions. Gzip is a filter over the finished tar stream, not part of the format.
      check(archive_write_set_format_pax_restricted(a), a);
      check(archive_write_add_filter_gzip(a), a);
      break;
  }
}

void addItem(archive* a, const PackItem& item) {
  std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
  setPathname(entry.get(), item.path);
  archive_entry_set_perm(entry.get(), 0644);
  // A fixed time, so that an entry's header does not depend on when the test runs.
  archive_entry_set_mtime(entry.get(), 1'000'000'000, 0);
  switch (item.kind) {
    case PackEntryKind::File:
      archive_entry_set_filetype(entry.get(), AE_IFREG);
      archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.bytes.size()));
      // The size above stays that of the whole file, holes included, and the bytes are still
      // handed over whole below.
      for (const auto& [offset, length] : item.dataRegions) {
        archive_entry_sparse_add_entry(entry.get(), offset, length);
      }
      break;
    case PackEntryKind::Folder:
      archive_entry_set_filetype(entry.get(), AE_IFDIR);
      break;
    case PackEntryKind::SymbolicLink:
      archive_entry_set_filetype(entry.get(), AE_IFLNK);
      setSymlink(entry.get(), item.target);
      break;
    case PackEntryKind::HardLink:
      // A hard link is a regular file entry that names its target; it gets no size, and item.bytes
      // is ignored.
      archive_entry_set_filetype(entry.get(), AE_IFREG);
      setHardlink(entry.get(), item.target);
      break;
    case PackEntryKind::Device:
      archive_entry_set_filetype(entry.get(), AE_IFCHR);
      archive_entry_set_rdev(entry.get(), 0x0103);
      break;
  }
  // The header goes first, with everything set on the entry by then; the data that follows belongs
  // to it.
  check(archive_write_header(a, entry.get()), a);
  if (item.kind == PackEntryKind::File && !item.bytes.empty()) {
    // A successful write returns a byte count, so only negative results matter; passing
    // ARCHIVE_FATAL makes each of them throw, even a mere warning.
    if (archive_write_data(a, item.bytes.data(), item.bytes.size()) < 0) {
      check(ARCHIVE_FATAL, a);
    }
  }
}

}  // namespace

PackItem packFile(std::string path, std::string bytes) {
  return {std::move(path), std::move(bytes), PackEntryKind::File, ""};
}

std::string packBytes(PackFormat format, const std::vector<PackItem>& items,
                      const std::string& passphrase) {
  // Names are given as UTF-8 and converted by the writer through the locale.
  platform::Utf8TextScope utf8;
  std::unique_ptr<archive, ArchiveFree> a(archive_write_new());
  setFormat(a.get(), format);
  if (!passphrase.empty()) {
    // The option is addressed to the zip writer, so a passphrase is meant for the zip formats
    // only.
    check(archive_write_set_format_option(a.get(), "zip", "encryption", "zipcrypt"), a.get());
    check(archive_write_set_passphrase(a.get(), passphrase.c_str()), a.get());
  }
  // Large enough for the largest test pack; the writer reports the bytes it used.
  std::size_t capacity = 1024 * 1024;
  for (const PackItem& item : items) {
    // Allows for headers besides the contents: two items of 4000 bytes give 1048576 + 2 * 5024 =
    // 1058624.
    capacity += item.bytes.size() + 1024;
  }
  std::string buffer(capacity, '\0');
  std::size_t used = 0;
  // Without padding of the last block, the count of used bytes is the archive's real length.
  check(archive_write_set_bytes_in_last_block(a.get(), 1), a.get());
  check(archive_write_open_memory(a.get(), buffer.data(), buffer.size(), &used), a.get());
  for (const PackItem& item : items) {
    addItem(a.get(), item);
  }
  // Closing writes what the format keeps for the end, such as a zip's central directory, so the
  // used count is final only afterwards.
  check(archive_write_close(a.get()), a.get());
  buffer.resize(used);
  return buffer;
}

void writePack(const std::string& path, PackFormat format, const std::vector<PackItem>& items,
               const std::string& passphrase) {
  // The pack is built before the file is opened, so a libarchive failure leaves an existing file
  // at this path as it was.
  std::string bytes = packBytes(format, items, passphrase);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write pack " + path);
  }
}

// The filler depends only on position, so equal arguments give equal bytes and tests can compare
// or search for them. "One" gives "CAR:One:", 8 characters, and the filler starts at 'a' + 8, an
// 'i'. A size shorter than the prefix cuts it: 6 gives "CAR:On".
std::string carBytes(const std::string& label, std::size_t size) {
  std::string bytes = "CAR:" + label + ":";
  while (bytes.size() < size) {
    bytes += static_cast<char>('a' + bytes.size() % 26);
  }
  bytes.resize(size);
  return bytes;
}

std::string withZipMethod(std::string zip, std::uint16_t method) {
  // The method's offset after each header's signature: 8 in a local header, 10 in the central
  // directory's.
  for (const auto& [signature, offset] :
       {std::pair{std::string("PK\x03\x04"), 8}, std::pair{std::string("PK\x01\x02"), 10}}) {
    // This matches bytes, not parsed headers, so the entries' packed contents must not hold either
    // signature.
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 4)) {
      // Zip numbers are little-endian: method 9 is written as 09 00. The length stays the same, so
      // offsets recorded in the zip still hold.
      zip[at + offset] = static_cast<char>(method & 0xFF);
      zip[at + offset + 1] = static_cast<char>(method >> 8);
    }
  }
  return zip;
}

std::string pictureBytes(const std::string& label) {
  return "\xFF\xD8\xFF\xE0" + label;
}

}  // namespace testing_support
