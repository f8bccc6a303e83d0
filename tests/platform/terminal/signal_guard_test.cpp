#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/files.h"
#include "platform/terminal/signal_guard.h"
#include "support/scripted_wait.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

// Writes a file over out.txt in the folder and raises QUIT half-way.
void QuitWhileWriting(const std::string& folder) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  platform::terminal::SignalGuard guard;
  ScriptedWait wait;
  platform::FileSystem files(wait);
  files.SetBaseDirectory(folder);
  platform::TextFile file(files);
  if (!file.Create("out.txt", [] { return false; }).IsDone()) std::_Exit(1);
  if (!file.Write(std::string(5000, 'x')).IsDone()) std::_Exit(1);
  std::raise(SIGQUIT);
  std::_Exit(2);
}

// QUIT ends the program by its default action, with no unwinding: the
// handler itself removes the file that was being written in place of an
// old one, which stays as it was.
TEST(SignalGuardDeathTest, QuitRemovesTheFileInTheMaking) {
  TempDirectory dir;
  dir.Write("out.txt", "old");
  EXPECT_EXIT(QuitWhileWriting(dir.Path().string()), ::testing::KilledBySignal(SIGQUIT), "");
  size_t names = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++names;
  EXPECT_EQ(names, 1u);
  EXPECT_EQ(dir.Read("out.txt"), "old");
}

}  // namespace
}  // namespace quire::testing
