#include "bind/bind_command.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "bind/files.h"
#include "book/appended_book.h"
#include "book/image_check.h"
#include "book/image_layout.h"

namespace quire::bind {

namespace {

constexpr const char* kUsage = R"(Usage:
  quire-bind --image IMAGE --phrases PHRASES -o OUT [--reader READER]
  quire-bind --help

Writes OUT, a program that is the book: a copy of the reader quire with the
book image IMAGE (359506 bytes) and its phrase table PHRASES (768 bytes)
appended. Both files are checked first; a book that is not sound is refused.

Options:
  --image IMAGE      the book image file
  --phrases PHRASES  the phrase table file
  -o OUT             the program to write (made executable)
  --reader READER    the reader to copy; without it, the quire that stands
                     beside quire-bind
  --help             shows this text
)";

struct Options {
  std::optional<std::string> image, phrases, out, reader;
  bool help = false;
};

// Reads "--name VALUE", "--name=VALUE" and "-o VALUE"; the message says what
// is wrong when the arguments cannot be read.
std::optional<Options> ReadOptions(std::span<const std::string> args, std::string& problem) {
  Options options;
  struct Named {
    const char* name;
    std::optional<std::string> Options::*field;
  };
  const Named named[] = {{"--image", &Options::image},
                         {"--phrases", &Options::phrases},
                         {"-o", &Options::out},
                         {"--output", &Options::out},
                         {"--reader", &Options::reader}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    bool known = false;
    for (const Named& n : named) {
      std::string name = n.name;
      std::optional<std::string> value;
      if (arg == name) {
        if (i + 1 == args.size()) {
          problem = name + " needs a value";
          return std::nullopt;
        }
        value = args[++i];
      } else if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
      } else {
        continue;
      }
      if (options.*n.field) {
        problem = name + " is given twice";
        return std::nullopt;
      }
      options.*n.field = *value;
      known = true;
      break;
    }
    if (!known) {
      problem = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::string ReaderBeside(const std::string& selfPath) {
  return (std::filesystem::path(selfPath).parent_path() / "quire").string();
}

}  // namespace

int RunBind(std::span<const std::string> args, const std::string& selfPath, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<Options> options = ReadOptions(args, problem);
  if (!options) {
    err << "quire-bind: " << problem << "\n(quire-bind --help shows how to use it)\n";
    return 2;
  }
  if (options->help) {
    out << kUsage;
    return 0;
  }
  if (!options->image || !options->phrases || !options->out) {
    err << "quire-bind: --image, --phrases and -o are all needed\n(quire-bind --help shows how to use it)\n";
    return 2;
  }

  std::vector<uint8_t> image, phrases;
  if (!ReadFile(*options->image, image, problem) || !ReadFile(*options->phrases, phrases, problem)) {
    err << "quire-bind: " << problem << "\n";
    return 1;
  }
  problem = book::CheckImage(image, phrases);
  if (!problem.empty()) {
    err << "quire-bind: " << *options->image << " with " << *options->phrases << " is not a sound book: " << problem
        << "\n";
    return 1;
  }
  std::string reader = options->reader ? *options->reader : ReaderBeside(selfPath);
  if (!book::AppendBook(reader, image, phrases, *options->out, problem)) {
    err << "quire-bind: " << problem << "\n";
    if (!options->reader) err << "(the reader is looked for beside quire-bind; --reader names another)\n";
    return 1;
  }
  return 0;
}

}  // namespace quire::bind
