#pragma once
#include "reader/reader.h"

namespace quire::output {

// Reads the pending I/O result (which clears it) into WriteFailed: 1 when
// it reports an error, else 0.
void LatchWriteError(reader::Reader& r);

}  // namespace quire::output
