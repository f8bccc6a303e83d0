/*
 * Finds the first byte of a run that belongs to a set. One to six values in a run of at least 16
 * bytes are compared in SSE2 chunks where available; all else goes byte by byte through in_. Add
 * fills both forms, and count_ decides which one First may use.
 */
#include "navigation/byte_set_scan.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>

namespace quire::navigation {

namespace {

#ifdef __SSE2__
constexpr ptrdiff_t kChunk = 16;

// The first byte from p on that equals one of the values, or limit; p is
// at least a chunk before limit. The last chunk ends at limit, over bytes
// already looked at.
template <size_t Count>
const uint8_t* FirstInChunks(const std::array<uint8_t, ByteSetScan::kMostCompared>& values, const uint8_t* p,
                             const uint8_t* limit) {
  __m128i wanted[Count];
  for (size_t i = 0; i < Count; ++i) wanted[i] = _mm_set1_epi8(static_cast<char>(values[i]));
  const auto hitsAt = [&wanted](const uint8_t* at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i hits = _mm_cmpeq_epi8(chunk, wanted[0]);
    for (size_t i = 1; i < Count; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, wanted[i]));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  };
  for (; limit - p > kChunk; p += kChunk) {
    if (const unsigned mask = hitsAt(p); mask != 0) return p + __builtin_ctz(mask);
  }
  const uint8_t* const last = limit - kChunk;
  // Bit 0 of the mask stands for last, not p. With 20 bytes and p moved on by 16, last is 4 and
  // the shift by 12 drops the bytes already searched.
  const unsigned mask = hitsAt(last) >> (p - last);
  return mask != 0 ? p + __builtin_ctz(mask) : limit;
}
#endif

}  // namespace

void ByteSetScan::Add(uint8_t byte) {
  if (in_[byte]) return;
  in_[byte] = true;
  // Past six values values_ is incomplete, but count_ still grows, which sends First to the table.
  if (count_ < kMostCompared) values_[count_] = byte;
  ++count_;
}

const uint8_t* ByteSetScan::First(const uint8_t* p, const uint8_t* limit) const {
  if (count_ == 0) return limit;
#ifdef __SSE2__
  // A shorter run would make the last chunk start before p.
  if (limit - p >= kChunk) {
    switch (count_) {
      case 1: return FirstInChunks<1>(values_, p, limit);
      case 2: return FirstInChunks<2>(values_, p, limit);
      case 3: return FirstInChunks<3>(values_, p, limit);
      case 4: return FirstInChunks<4>(values_, p, limit);
      case 5: return FirstInChunks<5>(values_, p, limit);
      case 6: return FirstInChunks<6>(values_, p, limit);
      default: break;
    }
  }
#endif
  for (; p != limit; ++p) {
    if (in_[*p]) return p;
  }
  return limit;
}

}  // namespace quire::navigation
