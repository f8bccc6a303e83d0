#include "host/link_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/other_user.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace fs = std::filesystem;

// A link in a sticky folder anyone may write into is followed only when it
// is the user's or the folder owner's; elsewhere any link is followed. The
// rule holds at every step of a chain.
TEST(FollowLinks, ALinkInASharedFolderIsFollowedOnlyWhenItsOwnerIsTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  struct Case {
    const char* name;
    uid_t linkOwner;
    uid_t folderOwner;
    mode_t folderMode;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link in a shared folder", kNobody, 0, 01777, false},
      {"the user's own link", 0, kNobody, 01777, true},
      {"the folder owner's link", kNobody, kNobody, 01777, true},
      {"a folder anyone may write into, not sticky", kNobody, 0, 0777, true},
      {"a sticky folder only its owner may write into", kNobody, 0, 01755, true},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    dir.Write("private", "root's");
    fs::create_directory(dir.Path() / "shared");
    ASSERT_TRUE(PlantLink(dir.PathOf("shared"), "notes.txt", dir.PathOf("private"), c.linkOwner)) << c.name;
    ASSERT_EQ(chown(dir.PathOf("shared").c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(dir.PathOf("shared").c_str(), c.folderMode), 0);
    const host::LinkTarget target = host::FollowLinks(dir.PathOf("shared/notes.txt"));
    EXPECT_EQ(target.error == 0, c.followed) << c.name;
    EXPECT_EQ(target.exists, c.followed) << c.name;
    EXPECT_EQ(target.refusedLink, c.followed ? "" : dir.PathOf("shared/notes.txt")) << c.name;
  }

  // The user's own link that leads on to another's planted one.
  TempDirectory dir;
  fs::create_directory(dir.Path() / "shared");
  ASSERT_TRUE(PlantLink(dir.PathOf("shared"), "planted", dir.PathOf("private"), kNobody));
  fs::create_symlink(dir.PathOf("shared/planted"), dir.Path() / "mine");
  const host::LinkTarget chain = host::FollowLinks(dir.PathOf("mine"));
  EXPECT_EQ(chain.error, EACCES);
  EXPECT_EQ(chain.refusedLink, dir.PathOf("shared/planted"));
}

}  // namespace
}  // namespace quire::testing
