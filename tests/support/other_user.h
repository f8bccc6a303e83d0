#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace quire::testing {

// The user nobody, who owns what another user planted.
inline constexpr uid_t kNobody = 65534;

// Makes folder a sticky folder that anyone may write into, as /tmp is, and
// plants in it a symbolic link at `name` to `target` that belongs to
// `owner`. Giving a link away takes root: false when it could not be done.
bool PlantLink(const std::string& folder, const std::string& name, const std::string& target, uid_t owner);

// Runs `check` as nobody when the test runs as root (in a child process,
// so that the test keeps its own user), else as the test's own user: what
// root is let do anyway is tried as a user who is not. True when the check
// held.
bool AsUnprivileged(const std::function<bool()>& check);

}  // namespace quire::testing
