/*
 * Each call overwrites the flag, so a clean result erases an earlier failure.
 */
#include "output/write_errors.h"

namespace quire::output {

void LatchWriteError(reader::Reader& r) { r.WriteFailed = r.Machine.IoResult.Read() != 0 ? 1 : 0; }

}  // namespace quire::output
