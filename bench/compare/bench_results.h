#pragma once
#include <map>
#include <optional>
#include <string>

namespace quire::bench {

// The in-process figures of one run of the benchmark program, read from the
// JSON file it writes with --benchmark_out: for each benchmark (the median
// when it was repeated) its real time in milliseconds and its counters.
class BenchResults {
 public:
  // An empty set when the file cannot be read.
  static BenchResults Read(const std::string& path);

  std::optional<double> Milliseconds(const std::string& benchmark) const;
  std::optional<double> Counter(const std::string& benchmark, const std::string& counter) const;

 private:
  struct Row {
    double milliseconds = 0;
    std::map<std::string, double> counters;
  };
  const Row* Find(const std::string& benchmark) const;

  std::map<std::string, Row> rows_;
};

}  // namespace quire::bench
