#pragma once
#include <string>

namespace quire::host {

// The folder a path's last part lives in ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace quire::host
