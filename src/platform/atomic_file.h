#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace quire::platform {

// Writes the parts one after another as the file at path with the given
// permission bits. The bytes go to a new file in the same folder first,
// which is renamed onto path only once all of it is written, so a failure
// never leaves a half-written file at path. On failure error says why.
bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> parts, unsigned mode,
                         std::string& error);

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the new file that
// WriteFileAtomically is writing before they end the process as they
// would. For programs that have no other use for these signals; a signal
// ignored when this is called stays ignored.
void RemoveUnfinishedFilesOnBreak();

}  // namespace quire::platform
