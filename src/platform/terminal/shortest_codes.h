#pragma once
#include <string>
#include <utility>

namespace quire::platform::terminal {

// A code sent count times over.
inline std::string Repeated(const std::string& code, int count) {
  std::string codes;
  codes.reserve(code.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) codes += code;
  return codes;
}

// Keeps the candidate where it is shorter; an empty one is a way the
// terminal lacks.
inline void KeepShorter(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace quire::platform::terminal
