#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

namespace quire::platform::terminal {

// Capabilities with their parameters filled in, each filled once: filling a
// template in the terminal library formats it anew every time, which was
// most of the work of a presentation. The templates must outlive this.
class FilledCodes {
 public:
  const std::string& Fill(const std::string& capability, int first, int second = 0);

 private:
  struct Key {
    const std::string* capability;
    int first;
    int second;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.capability) ^ (static_cast<size_t>(key.first) << 20) ^
             static_cast<size_t>(key.second);
    }
  };
  std::unordered_map<Key, std::string, KeyHash> filled_;
};

}  // namespace quire::platform::terminal
