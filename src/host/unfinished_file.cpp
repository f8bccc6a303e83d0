#include "host/unfinished_file.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

namespace quire::host {
namespace {

// What a signal handler may read: a fixed buffer and a flag.
char g_path[PATH_MAX] = {};
volatile std::sig_atomic_t g_noted = 0;

}  // namespace

void NoteUnfinishedFile(const char* path) {
  g_noted = 0;
  const size_t length = std::strlen(path);
  if (length >= sizeof g_path) return;
  std::memcpy(g_path, path, length + 1);
  g_noted = 1;
}

void ForgetUnfinishedFile() { g_noted = 0; }

void RemoveUnfinishedFile() {
  if (g_noted == 0) return;
  g_noted = 0;
  unlink(g_path);
}

}  // namespace quire::host
