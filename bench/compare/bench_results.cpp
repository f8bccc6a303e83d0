/*
 * Turns the JSON output of the benchmark library into a map from benchmark name to time and
 * counters. Read loads the whole file, Entries cuts its "benchmarks" array into flat string and
 * number fields, and Read then keeps one row a name with the time in milliseconds. The lookups
 * answer nullopt for an unknown name, so to a caller an unreadable file looks like a run without
 * that benchmark.
 */
#include "compare/bench_results.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace quire::bench {

namespace {

double ToMilliseconds(double value, const std::string& unit) {
  if (unit == "ns") return value / 1e6;
  if (unit == "us") return value / 1e3;
  if (unit == "s") return value * 1e3;
  // A value with another unit, or with none, is taken to be in milliseconds already. By the lines
  // above, 1500 us gives 1.5.
  return value;
}

// The fields every benchmark entry has; the rest are its counters.
bool IsStandardField(const std::string& name) {
  for (const char* field : {"family_index", "per_family_instance_index", "repetitions", "repetition_index",
                            "threads", "iterations", "real_time", "cpu_time"}) {
    if (name == field) return true;
  }
  return false;
}

// One entry of the "benchmarks" array: flat, its values strings or numbers.
struct Entry {
  std::map<std::string, std::string> strings;
  std::map<std::string, double> numbers;
};

// Reads the entries from the text of the file; the reader of a format the
// benchmark library writes itself, not of JSON at large.
std::vector<Entry> Entries(std::string_view text) {
  std::vector<Entry> entries;
  size_t at = text.find("\"benchmarks\"");
  if (at == std::string_view::npos) return entries;
  // Expects i on the opening quote and leaves it just past the closing one. A backslash is dropped
  // and the character after it kept, so an escaped quote does not end the string.
  auto quoted = [&](size_t& i) {
    std::string value;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      value += text[i];
    }
    ++i;
    return value;
  };
  for (size_t i = text.find('[', at); i != std::string_view::npos && i < text.size(); ++i) {
    if (text[i] == ']') break;
    if (text[i] != '{') continue;
    Entry entry;
    for (++i; i < text.size() && text[i] != '}';) {
      if (text[i] != '"') {
        // Steps over the commas and white space between fields until a quote opens the next key.
        ++i;
        continue;
      }
      const std::string key = quoted(i);
      while (i < text.size() && (text[i] == ':' || std::isspace(static_cast<unsigned char>(text[i])))) ++i;
      if (i < text.size() && text[i] == '"') {
        entry.strings[key] = quoted(i);
      } else {
        const size_t end = text.find_first_of(",}", i);
        // atof stops at the line break that can stand between the last number and the closing
        // brace.
        entry.numbers[key] = std::atof(std::string(text.substr(i, end - i)).c_str());
        // Stays on the comma or brace instead of passing it, because the loop must still see the
        // brace that ends the entry.
        i = end;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

BenchResults BenchResults::Read(const std::string& path) {
  BenchResults results;
  std::ifstream file(path);
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  for (Entry& entry : Entries(text)) {
    // A repeated benchmark stands as its median; a single run as itself.
    std::string name;
    // operator[] gives an empty string for an absent field, so an entry without a run_type is
    // treated as a single run.
    if (entry.strings["run_type"] == "aggregate") {
      if (entry.strings["aggregate_name"] != "median") continue;
      name = entry.strings["run_name"];
    } else {
      name = entry.strings["name"];
      // Of several single runs of one name the first stays. A median is not held back by this
      // test: it replaces a single run read before it and is kept over one read after it.
      if (results.rows_.count(name) != 0) continue;
    }
    Row row;
    row.milliseconds = ToMilliseconds(entry.numbers["real_time"], entry.strings["time_unit"]);
    for (const auto& [key, value] : entry.numbers) {
      if (!IsStandardField(key)) row.counters[key] = value;
    }
    results.rows_[name] = row;
  }
  return results;
}

// The pointer leads into rows_ and holds only as long as this object does.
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
