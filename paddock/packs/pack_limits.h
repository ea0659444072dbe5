// The limits a dropped car pack is held to. A pack comes from anywhere on the internet: each
// limit keeps one way of harming the car folder or the disk out, with room to spare for every
// real pack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace paddock::packs {

inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// The largest car file or picture taken. Real car files are a few MiB and pictures less; an
// entry above this is made to fill the disk, not to race.
inline constexpr std::uint64_t kLargestEntry = 256 * kMiB;

// The most that the cars and pictures of one dropped pack may add up to: some hundreds of real
// cars, and no more than a disk shrugs off if a pack turns out to be unwanted.
inline constexpr std::uint64_t kLargestPack = 4096 * kMiB;

// What a drop must leave free on the car folder's disk: the game, Wine and the desktop need
// room to go on working, and a save of a set file must not be the write that fails.
inline constexpr std::uint64_t kFreeSpaceKept = 64 * kMiB;

// An entry that grows more than this many times its packed size is a decompression bomb...
inline constexpr std::uint64_t kBombRatio = 1000;
// ...once it has grown past this much: small entries (an empty car, a run of zeros in a header)
// may well shrink a thousandfold and harm no one.
inline constexpr std::uint64_t kBombAllowance = 1 * kMiB;

// The most entries of one pack, nested archives' entries included: every entry costs a header
// read and some memory for its name, and no real pack comes near.
inline constexpr std::size_t kMostEntries = 100'000;

// Complete cars wait, written but not yet durable, until this many of them or this many bytes
// are made durable in one pass: a sync per file costs more processor time than the writing
// itself. The bounds keep the open files few and what a crash can lose small.
inline constexpr std::size_t kCarsSyncedTogether = 100;
inline constexpr std::uint64_t kBytesSyncedTogether = 64 * kMiB;

// Archives are opened inside archives this deep: a dropped archive, and archives in it. Deeper
// nesting serves no pack and only makes the walk dearer (or endless, for a quine).
inline constexpr int kDeepestArchive = 2;

}  // namespace paddock::packs
