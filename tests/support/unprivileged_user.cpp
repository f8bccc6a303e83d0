#include "support/unprivileged_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/temp_directory.h"

namespace quire::testing {
namespace {

struct Ids {
  uid_t uid;
  gid_t gid;
};

// nobody's, or Debian's ids for it where no user has the name.
Ids Nobody() {
  constexpr uid_t kDebianNobody = 65534;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return {kDebianNobody, kDebianNobody};
  return {nobody->pw_uid, nobody->pw_gid};
}

}  // namespace

void AsUnprivilegedUser(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  const Ids nobody = Nobody();
  const TempDirectory home;
  ASSERT_EQ(chown(home.Path().c_str(), nobody.uid, nobody.gid), 0);
  const bool failedBefore = ::testing::Test::HasFailure();
  // What is buffered goes out once, not again from the child.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    setenv("TMPDIR", home.Path().c_str(), 1);
    if (setgroups(0, nullptr) != 0 || setgid(nobody.gid) != 0 || setuid(nobody.uid) != 0 || geteuid() == 0) {
      ADD_FAILURE() << "cannot become nobody";
    } else {
      body();
    }
    std::fflush(stdout);
    // _exit: the parent's objects, the folder among them, are the parent's
    // to end.
    _exit(::testing::Test::HasFailure() && !failedBefore ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part run as nobody failed (wait status " << status << ")";
}

}  // namespace quire::testing
