/*
 * Hashes bytes that arrive in pieces of any size, so that the result depends on the bytes and not
 * on how they were split. Add feeds whole 32-byte groups to Mix and keeps the remainder in
 * pending_ for the next call; Value folds lanes and remainder into a local hash and leaves the
 * state as it was.
 */
#include "region/checksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quire::region {

namespace {

constexpr uint64_t kPrime = 0x100000001b3ULL;

uint64_t LittleEndianWord(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  // The sum must come out the same on every machine, so big-endian hosts swap.
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

void ChecksumBuilder::Mix(const uint8_t* group, size_t groups) {
  // The lanes in locals, so that the compiler keeps them in registers.
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (const uint8_t* end = group + groups * kGroup; group != end; group += kGroup) {
    a = (a ^ LittleEndianWord(group)) * kPrime;
    b = (b ^ LittleEndianWord(group + 8)) * kPrime;
    c = (c ^ LittleEndianWord(group + 16)) * kPrime;
    d = (d ^ LittleEndianWord(group + 24)) * kPrime;
  }
  lanes_ = {a, b, c, d};
}

void ChecksumBuilder::Add(std::span<const uint8_t> bytes) {
  // A started group is filled first: after 40 bytes 8 are pending, so a next part of 30 gives 24
  // to finish the group and leaves 6 pending.
  if (pendingSize_ > 0) {
    const size_t taken = std::min(kGroup - pendingSize_, bytes.size());
    std::copy_n(bytes.begin(), taken, pending_.begin() + pendingSize_);
    pendingSize_ += taken;
    bytes = bytes.subspan(taken);
    if (pendingSize_ < kGroup) return;
    Mix(pending_.data(), 1);
    pendingSize_ = 0;
  }
  const size_t groups = bytes.size() / kGroup;
  Mix(bytes.data(), groups);
  bytes = bytes.subspan(groups * kGroup);
  std::copy(bytes.begin(), bytes.end(), pending_.begin());
  pendingSize_ = bytes.size();
}

uint64_t ChecksumBuilder::Value() const {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (uint64_t lane : lanes_) hash = (hash ^ lane) * kPrime;
  for (size_t i = 0; i < pendingSize_; ++i) hash = (hash ^ pending_[i]) * kPrime;
  return hash;
}

}  // namespace quire::region
