#pragma once
#include <functional>

namespace quire::testing {

// Runs the body as a user whom permissions bind: the test's own user, or,
// when that is root (as in CI), the user nobody in a child process, with a
// temporary folder of its own (TMPDIR). The child's failures fail the
// test. Root writes read-only files and folders, so a test of them that
// ran as root would pass whatever the code did.
void AsUnprivilegedUser(const std::function<void()>& body);

}  // namespace quire::testing
