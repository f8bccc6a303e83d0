/*
 * Checks that FolderOf gives what stands before a path's last slash, "." without a slash and "/"
 * for a name in the root.
 */
#include "host/path_folder.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

TEST(FolderOf, IsTheFolderOfThePathsLastPart) {
  const std::pair<const char*, const char*> cases[] = {
      {"name", "."}, {"/name", "/"}, {"a/b/name", "a/b"}, {"/a/name", "/a"}, {"a/", "a"}};
  for (const auto& [path, folder] : cases) EXPECT_EQ(host::FolderOf(path), folder) << path;
}

}  // namespace
}  // namespace quire::testing
