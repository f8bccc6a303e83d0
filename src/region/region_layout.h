#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "book/image_layout.h"

// The book region: the part of a reader's loaded data that holds its book,
// a record of our own followed by the image and the phrase table. quire-bind
// finds it in a reader's file by its marker and replaces it in place, so the
// book is ordinary constant data of the program, whatever the program's
// file format. Numbers are little-endian.
//
//   0  marker, 16 bytes
//  16  format version, 32-bit (1)
//  20  flags, 32-bit, zero: kept for what a later version stores beside the book
//  24  image size, 32-bit (359506)
//  28  phrase table size, 32-bit (768)
//  32  identity, 64-bit: the checksum of image and phrase table, which names the book
//  40  checksum, 64-bit: of image, phrase table and then bytes 16..39
//  48  image, then phrase table
namespace quire::region {

inline constexpr size_t kMarkerSize = 16;
inline constexpr size_t kVersionAt = 16, kFlagsAt = 20, kImageSizeAt = 24, kPhraseSizeAt = 28;
inline constexpr size_t kIdentityAt = 32, kChecksumAt = 40, kRecordSize = 48;
inline constexpr size_t kImageAt = kRecordSize;
inline constexpr size_t kPhrasesAt = kImageAt + book::layout::kImageSize;
inline constexpr size_t kRegionSize = kPhrasesAt + book::layout::kPhraseTableSize;  // 360322

inline constexpr uint32_t kFormatVersion = 1;

// The marker, made when asked for: a program that looks for regions holds
// only this masked copy, so the one place its bytes stand in a file is a
// region.
std::array<uint8_t, kMarkerSize> Marker();

}  // namespace quire::region
