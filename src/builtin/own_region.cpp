#include "builtin/own_region.h"

namespace quire::builtin {

// The region's bytes, as the build wrote them into a source file of their own.
extern const BuiltRegion kBuiltRegion;

namespace {

// The region is reached only through this volatile pointer, so that the
// compiler never takes a byte of the built-in book for a constant it knows:
// in a bound program those bytes are another book.
const uint8_t* const volatile kRegionBytes = kBuiltRegion.bytes.data();

}  // namespace

region::Region OwnRegion() { return region::Region(kRegionBytes, region::kRegionSize); }

}  // namespace quire::builtin
