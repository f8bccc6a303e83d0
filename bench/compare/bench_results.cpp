#include "compare/bench_results.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace quire::bench {

namespace {

// Splits one CSV line; names are quoted and hold no commas of their own.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

double ToMilliseconds(double value, const std::string& unit) {
  if (unit == "ns") return value / 1e6;
  if (unit == "us") return value / 1e3;
  if (unit == "s") return value * 1e3;
  return value;
}

// The columns every row has; user counters follow them.
constexpr const char* kStandardColumns[] = {"name", "iterations", "real_time", "cpu_time", "time_unit",
                                            "bytes_per_second", "items_per_second", "label",
                                            "error_occurred", "error_message"};

bool IsStandardColumn(const std::string& name) {
  for (const char* standard : kStandardColumns) {
    if (name == standard) return true;
  }
  return false;
}

}  // namespace

BenchResults BenchResults::Read(const std::string& path) {
  BenchResults results;
  std::ifstream file(path);
  std::string line;
  std::vector<std::string> header;
  // The library's context lines come before the header.
  while (std::getline(file, line)) {
    if (line.rfind("name,", 0) == 0) {
      header = Fields(line);
      break;
    }
  }
  while (std::getline(file, line)) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 5 || fields.size() > header.size()) continue;
    std::string name = fields[0];
    // A repeated benchmark gives aggregate rows; the median stands for it.
    bool median = false;
    for (const char* suffix : {"_median", "_mean", "_stddev", "_cv"}) {
      const std::string s = suffix;
      if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
        median = s == "_median";
        name.resize(name.size() - s.size());
        if (!median) name.clear();
        break;
      }
    }
    if (name.empty() || (!median && results.rows_.count(name) != 0)) continue;
    Row row;
    row.milliseconds = ToMilliseconds(std::atof(fields[2].c_str()), fields[4]);
    for (size_t i = 5; i < fields.size(); ++i) {
      if (!IsStandardColumn(header[i]) && !fields[i].empty()) row.counters[header[i]] = std::atof(fields[i].c_str());
    }
    results.rows_[name] = row;
  }
  return results;
}

const BenchResults::Row* BenchResults::Find(const std::string& benchmark) const {
  auto at = rows_.find(benchmark);
  return at == rows_.end() ? nullptr : &at->second;
}

std::optional<double> BenchResults::Milliseconds(const std::string& benchmark) const {
  const Row* row = Find(benchmark);
  if (row == nullptr) return std::nullopt;
  return row->milliseconds;
}

std::optional<double> BenchResults::Counter(const std::string& benchmark, const std::string& counter) const {
  const Row* row = Find(benchmark);
  if (row == nullptr) return std::nullopt;
  auto at = row->counters.find(counter);
  if (at == row->counters.end()) return std::nullopt;
  return at->second;
}

}  // namespace quire::bench
