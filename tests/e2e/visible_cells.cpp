// Reads screens as the whole-program tests keep them (tmux's capture with
// its attribute codes, ESC, SO and SI written as \e, \N and \O) and writes
// what each cell shows: its character (a line of the line-drawing set as
// the box-drawing character a terminal shows for it), and its colours and
// attributes where they show. A blank shows only its background (and the foreground
// when it is underlined or reversed), and blanks at a row's end show
// nothing tmux keeps, so two screens that look the same give the same text
// however their blanks were drawn. With --codes it writes the capture
// back instead, each cell's colours as it shows them.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "codepage/utf8.h"
#include "platform/terminal/line_drawing.h"

namespace {

struct Rendition {
  std::string foreground = "39", background = "49";
  bool bold = false, dim = false, italic = false, underline = false, blink = false, reverse = false;
  bool lineDrawing = false;
};

void Apply(Rendition& r, const std::string& parameters) {
  std::vector<std::string> p;
  std::stringstream stream(parameters);
  for (std::string item; std::getline(stream, item, ';');) p.push_back(item);
  if (p.empty()) p.push_back("0");
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i].empty() ? 0 : std::stoi(p[i]);
    if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == "5") {
      (n == 38 ? r.foreground : r.background) = "5;" + p[i + 2];
      i += 2;
    } else if (n == 0) {
      const bool lineDrawing = r.lineDrawing;
      r = Rendition{};
      r.lineDrawing = lineDrawing;
    } else if (n == 1) { r.bold = true;
    } else if (n == 2) { r.dim = true;
    } else if (n == 3) { r.italic = true;
    } else if (n == 4) { r.underline = true;
    } else if (n == 5) { r.blink = true;
    } else if (n == 7) { r.reverse = true;
    } else if (n == 22) { r.bold = r.dim = false;
    } else if (n == 23) { r.italic = false;
    } else if (n == 24) { r.underline = false;
    } else if (n == 25) { r.blink = false;
    } else if (n == 27) { r.reverse = false;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) { r.foreground = p[i];
    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) { r.background = p[i];
    }
  }
}

bool OwnColour(const std::string& colour) { return colour == "39" || colour == "49"; }

// A foreground colour's code as a background's, or the other way round.
std::string OtherSide(const std::string& colour, bool toBackground) {
  if (colour.starts_with("5;")) return colour;
  const int n = std::stoi(colour);
  const int dark = toBackground ? 30 : 40, bright = toBackground ? 90 : 100;
  const int shift = toBackground ? 10 : -10;
  return std::to_string((n >= dark && n < dark + 8) || (n >= bright && n < bright + 8) ? n + shift : n);
}

// The rendition as it shows: reversed colours that are no terminal's own
// as the same colours the other way round.
Rendition AsShown(Rendition r) {
  if (r.reverse && !OwnColour(r.foreground) && !OwnColour(r.background)) {
    const std::string foreground = r.foreground;
    r.foreground = OtherSide(r.background, false);
    r.background = OtherSide(foreground, true);
    r.reverse = false;
  }
  return r;
}

// What a cell of the rendition shows.
std::string Shows(const Rendition& shown, bool blank) {
  const Rendition r = AsShown(shown);
  std::string key = "bg" + r.background;
  if (blank && !r.underline && !r.reverse) return key;
  key += " fg" + r.foreground;
  if (r.bold) key += " bold";
  if (r.dim) key += " dim";
  if (r.italic) key += " italic";
  if (r.underline) key += " underline";
  if (r.blink) key += " blink";
  if (r.reverse) key += " reverse";
  if (r.lineDrawing) key += " line-drawing";
  return key;
}

// The codes that take a capture's rendition from one shown rendition to
// another, one code for each change, the foreground's before the
// background's, as tmux writes them.
std::string CodesBetween(const Rendition& from, const Rendition& to) {
  std::string codes;
  auto add = [&codes](const std::string& code) { codes += "\x1b[" + code + "m"; };
  // 22 ends bold and dim both: whichever stays is set again.
  const bool normal = (from.bold && !to.bold) || (from.dim && !to.dim);
  if (normal) add("22");
  if (to.bold && (normal || !from.bold)) add("1");
  if (to.dim && (normal || !from.dim)) add("2");
  const struct {
    bool Rendition::*flag;
    const char* on;
    const char* off;
  } flags[] = {{&Rendition::italic, "3", "23"},
               {&Rendition::underline, "4", "24"},
               {&Rendition::blink, "5", "25"},
               {&Rendition::reverse, "7", "27"}};
  for (const auto& f : flags) {
    if (from.*f.flag != to.*f.flag) add(to.*f.flag ? f.on : f.off);
  }
  auto colour = [](const char* extended, const std::string& c) { return c.starts_with("5;") ? extended + c : c; };
  if (from.foreground != to.foreground) add(colour("38;", to.foreground));
  if (from.background != to.background) add(colour("48;", to.background));
  if (from.lineDrawing != to.lineDrawing) codes += to.lineDrawing ? '\x0e' : '\x0f';
  return codes;
}

}  // namespace

int main(int argc, char** argv) {
  // --text: the characters alone, as a capture without its codes shows them.
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool textOnly = mode == "--text";
  // --codes: the capture again, with ESC, SO and SI as themselves and the
  // codes of each cell's shown colours, so that a cell in reverse reads as
  // the colours it shows.
  const bool codes = mode == "--codes";
  Rendition r;  // carries from row to row, as in the capture
  Rendition written;
  for (std::string line; std::getline(std::cin, line);) {
    std::vector<std::pair<std::string, std::string>> cells;  // character, what shows
    std::string rewritten;
    for (size_t i = 0; i < line.size();) {
      if (line.compare(i, 3, "\\e[") == 0) {
        const size_t end = line.find('m', i);
        if (end == std::string::npos) break;
        Apply(r, line.substr(i + 3, end - i - 3));
        i = end + 1;
      } else if (line.compare(i, 2, "\\N") == 0) {
        r.lineDrawing = true;
        i += 2;
      } else if (line.compare(i, 2, "\\O") == 0) {
        r.lineDrawing = false;
        i += 2;
      } else {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0xF0) length = 4; else if (lead >= 0xE0) length = 3; else if (lead >= 0xC0) length = 2;
        std::string character = line.substr(i, length);
        if (codes) {
          const Rendition shown = AsShown(r);
          rewritten += CodesBetween(written, shown) + character;
          written = shown;
          i += length;
          continue;
        }
        const char32_t drawn = r.lineDrawing && length == 1 ? quire::platform::terminal::LineDrawingLine(line[i]) : 0;
        if (drawn != 0) {
          Rendition plain = r;
          plain.lineDrawing = false;
          cells.emplace_back(quire::codepage::EncodeUtf8(drawn), Shows(plain, false));
        } else {
          cells.emplace_back(character, Shows(r, character == " "));
        }
        i += length;
      }
    }
    if (codes) {
      std::cout << rewritten << '\n';
      continue;
    }
    while (!cells.empty() && cells.back().first == " ") cells.pop_back();
    std::string shown, key;
    for (const auto& [character, shows] : cells) {
      if (shows != key && !textOnly) shown += "{" + shows + "}";
      key = shows;
      shown += character;
    }
    std::cout << shown << '\n';
  }
  return 0;
}
