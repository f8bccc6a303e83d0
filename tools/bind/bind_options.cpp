/*
 * Turns the argument list into an Options value in one pass from left to right. Two tables pair
 * each spelling with the member it sets, so -o and --output fill one field. An argument is tried
 * as a flag, then as a named option, and what is neither becomes the book source. The first
 * mistake ends the reading with nullopt and a message in problem.
 */
#include "bind/bind_options.h"

namespace quire::bind {

std::optional<Options> ReadOptions(std::span<const std::string> args, std::string& problem) {
  Options options;
  struct Named {
    const char* name;
    std::optional<std::string> Options::*field;
  };
  const Named named[] = {{"--image", &Options::image},   {"--phrases", &Options::phrases},
                         {"-o", &Options::out},          {"--output", &Options::out},
                         {"--reader", &Options::reader}, {"--from", &Options::from},
                         {"--codepage", &Options::codePage}, {"--chapters", &Options::chapters}};
  struct Flag {
    const char* name;
    bool Options::*field;
  };
  const Flag flags[] = {{"--help", &Options::help}, {"-h", &Options::help}, {"--check", &Options::check},
                        {"--version", &Options::version}, {"--web", &Options::web},
                        {"--strict", &Options::strict}, {"--force", &Options::force}};

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool known = false;
    for (const Flag& f : flags)
      if (arg == f.name) known = options.*f.field = true;
    for (const Named& n : named) {
      if (known) break;
      const std::string name = n.name;
      std::string value;
      if (arg == name) {
        if (i + 1 == args.size()) {
          problem = name + " needs a value";
          return std::nullopt;
        }
        // Taken as it stands, even with a leading dash: "--image --web" makes "--web" the value of
        // --image.
        value = args[++i];
      } else if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
      } else {
        continue;
      }
      // The field is tested, not the spelling, so "-o a --output b" is refused as well.
      if (options.*n.field) {
        problem = name + " is given twice";
        return std::nullopt;
      }
      options.*n.field = value;
      known = true;
    }
    if (known) continue;
    // A lone "-" is not an option: it goes on as the source, the name for standard input.
    if (arg.size() > 1 && arg[0] == '-') {
      problem = "unknown option " + arg;
      return std::nullopt;
    }
    if (options.source) {
      problem = "one book source at a time (" + *options.source + " and " + arg + ")";
      return std::nullopt;
    }
    options.source = arg;
  }
  return options;
}

}  // namespace quire::bind
