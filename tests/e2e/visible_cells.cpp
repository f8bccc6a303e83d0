// Reads screens as the whole-program tests keep them (tmux's capture with
// its attribute codes, ESC, SO and SI written as \e, \N and \O) and writes
// what each cell shows: its character (a line of the line-drawing set as
// the box-drawing character a terminal shows for it), and its colours and
// attributes where they show. A blank shows only its background (and the foreground
// when it is underlined or reversed), and blanks at a row's end show
// nothing tmux keeps, so two screens that look the same give the same text
// however their blanks were drawn.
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

// What a cell of the rendition shows.
std::string Shows(const Rendition& r, bool blank) {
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

}  // namespace

int main(int argc, char** argv) {
  // --text: the characters alone, as a capture without its codes shows them.
  const bool textOnly = argc > 1 && std::string(argv[1]) == "--text";
  Rendition r;  // carries from row to row, as in the capture
  for (std::string line; std::getline(std::cin, line);) {
    std::vector<std::pair<std::string, std::string>> cells;  // character, what shows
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
