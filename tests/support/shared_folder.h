#pragma once
#include <sys/types.h>

#include <string>

namespace quire::testing {

// The user nobody, who owns what another user planted.
inline constexpr uid_t kNobody = 65534;

// Makes folder a sticky folder that anyone may write into, as /tmp is, and
// plants in it a symbolic link at `name` to `target` that belongs to
// `owner`. Giving a link away takes root: false when it could not be done.
bool PlantLink(const std::string& folder, const std::string& name, const std::string& target, uid_t owner);

}  // namespace quire::testing
