/*
 * Replays terminal output onto a grid of cells, so that a test can compare what the screen would
 * show. Feed walks the bytes: plain and UTF-8 characters go to Print, control sequences to
 * Control, which hands renditions on to Rendition and does moves, erases and scrolls itself. They
 * share the cursor, the current look, the scrolling region and the pending wrap, so the order of
 * the bytes decides the result. A UTF-8 character may be split between two calls of Feed, but an
 * escape sequence has to arrive whole in one.
 */
#include "support/terminal_model.h"

#include <algorithm>
#include <optional>

#include "codepage/utf8.h"

namespace quire::platform::terminal::testing {
namespace {

constexpr char kEscape = '\x1b';

// A parameter left empty counts as 0, and the result has at least one number, so Control may read
// p[0] unasked: "" gives {0} and "5;;7" gives {5, 0, 7}.
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  numbers.push_back(any ? value : 0);
  return numbers;
}

// A first parameter of 0 means the same as one left out: ESC [ A and ESC [ 0 A both move up one
// row.
int First(const std::vector<int>& numbers, int otherwise) {
  return numbers.empty() || numbers[0] == 0 ? otherwise : numbers[0];
}

}  // namespace

TerminalModel::TerminalModel(Options options)
    : options_(options), cells_(static_cast<size_t>(options.columns * options.rows)) {
  // The scrolling region runs from top_ to bottom_, both included, and starts as the whole screen.
  bottom_ = options_.rows - 1;
}

// An erased cell takes at most the current background; its other attributes go back to their
// defaults.
TerminalModel::Cell TerminalModel::Erased() const {
  Cell cell;
  if (options_.backColourErase) cell.look.background = look_.background;
  return cell;
}

// The range excludes `to` and is clipped to the row, so a caller may pass an end past the margin,
// as ESC [ 99 X does.
void TerminalModel::EraseCells(int row, int from, int to) {
  for (int c = std::max(from, 0); c < std::min(to, options_.columns); ++c) CellAt(row, c) = Erased();
}

void TerminalModel::ScrollUp(int top, int bottom, int count) {
  for (int i = 0; i < count; ++i) {
    // Goes from the top down so that each row is read before it is overwritten. A count larger
    // than the region just leaves the region blank.
    for (int row = top; row < bottom; ++row) {
      std::copy_n(&CellAt(row + 1, 0), options_.columns, &CellAt(row, 0));
    }
    EraseCells(bottom, 0, options_.columns);
  }
}

void TerminalModel::ScrollDown(int top, int bottom, int count) {
  for (int i = 0; i < count; ++i) {
    // From the bottom up, again so that no row is overwritten before it has been copied.
    for (int row = bottom; row > top; --row) {
      std::copy_n(&CellAt(row - 1, 0), options_.columns, &CellAt(row, 0));
    }
    EraseCells(top, 0, options_.columns);
  }
}

void TerminalModel::LineFeed() {
  wrapPending_ = false;
  // Only the region's last row scrolls. A cursor below the region moves down to the last row of
  // the screen and stays there; the column does not change.
  if (row_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ < options_.rows - 1) {
    ++row_;
  }
}

void TerminalModel::ReverseIndex() {
  wrapPending_ = false;
  if (row_ == top_) {
    ScrollDown(top_, bottom_, 1);
  } else if (row_ > 0) {
    --row_;
  }
}

void TerminalModel::Print(char32_t character) {
  // With late wrap, filling the last column leaves the cursor there, and the wrap waits for the
  // next character: of 80 columns, the 80th character leaves column_ at 79, and the 81st lands in
  // column 0 of the next row.
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
  }
  Cell cell;
  cell.character = character;
  cell.lineDrawing = shifted_ ? g1LineDrawing_ : g0LineDrawing_;
  cell.look = look_;
  if (insertMode_) {
    // Shifts from the right end so that no cell is lost before it is copied; the one in the last
    // column falls off.
    for (int c = options_.columns - 1; c > column_; --c) CellAt(row_, c) = CellAt(row_, c - 1);
  }
  CellAt(row_, column_) = cell;
  last_ = cell;
  ++printed_;
  if (column_ == options_.columns - 1) {
    // Without automatic margins the cursor stays here, and further characters overwrite this cell.
    if (!options_.autoMargins) return;
    if (options_.lateWrap) {
      wrapPending_ = true;
    } else {
      column_ = 0;
      LineFeed();
    }
  } else {
    ++column_;
  }
}

void TerminalModel::Rendition(const std::vector<int>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    // The colour form takes three parameters: 38;5;208 sets foreground 208 and skips two, or else
    // the 5 would be read as blink and the 208 as a fault.
    if ((n == 38 || n == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (n == 38 ? look_.foreground : look_.background) = static_cast<int16_t>(p[i + 2]);
      i += 2;
    } else if (n == 0) {
      look_ = Look{};
    } else if (n == 1) {
      look_.flags |= Look::kBold;
    } else if (n == 4) {
      look_.flags |= Look::kUnderline;
    } else if (n == 5) {
      look_.flags |= Look::kBlink;
    } else if (n == 7) {
      look_.flags |= Look::kReverse;
    } else if (n == 27) {
      look_.flags &= static_cast<uint8_t>(~Look::kReverse);
    } else if (n == 10) {
      // the primary font, which the resets of some entries name
    } else if (n >= 30 && n <= 37) {
      look_.foreground = static_cast<int16_t>(n - 30);
    } else if (n >= 90 && n <= 97) {
      // The bright colours follow the first eight: 91 gives 9.
      look_.foreground = static_cast<int16_t>(n - 90 + 8);
    } else if (n == 39) {
      look_.foreground = Look::kOwnColour;
    } else if (n >= 40 && n <= 47) {
      look_.background = static_cast<int16_t>(n - 40);
    } else if (n >= 100 && n <= 107) {
      look_.background = static_cast<int16_t>(n - 100 + 8);
    } else if (n == 49) {
      look_.background = Look::kOwnColour;
    } else {
      faults_.push_back("rendition " + std::to_string(n));
    }
  }
}

void TerminalModel::Control(const std::string& parameters, char intermediate, char final) {
  if (!parameters.empty() && parameters[0] == '?') {
    for (int mode : Numbers(parameters.substr(1))) {
      if (mode == 25) cursorVisible_ = final == 'h';
    }
    return;  // other modes do not change the cells
  }
  if (intermediate == ' ' && final == 'q') return;                                  // cursor shape
  const std::vector<int> p = Numbers(parameters);
  const int n = First(p, 1);
  // Renditions, repeats and the erases K and X keep a pending wrap, so a row filled to the margin
  // and then recoloured still wraps at the next character. The other functions that get here drop
  // it.
  const bool moves = final != 'm' && final != 'b' && final != 'K' && final != 'X';
  if (moves) wrapPending_ = false;
  switch (final) {
    case 'H':
      // Parameters count from 1 and the cells from 0, so ESC [ 5;10 H gives row 4 and column 9;
      // positions off the screen are clamped to its edge.
      row_ = std::clamp(First(p, 1) - 1, 0, options_.rows - 1);
      column_ = std::clamp((p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1, 0, options_.columns - 1);
      break;
    case 'G': column_ = std::clamp(n - 1, 0, options_.columns - 1); break;
    case 'd': row_ = std::clamp(n - 1, 0, options_.rows - 1); break;
    // A cursor at or below the region's top stops at that top; one that starts above it may go on
    // to row 0. The move down mirrors this at the region's bottom.
    case 'A': row_ = std::max(row_ - n, row_ >= top_ ? top_ : 0); break;
    case 'B': row_ = std::min(row_ + n, row_ <= bottom_ ? bottom_ : options_.rows - 1); break;
    case 'C': column_ = std::min(column_ + n, options_.columns - 1); break;
    case 'D': column_ = std::max(column_ - n, 0); break;
    case 'K':
      if (p[0] != 0) faults_.push_back("erase in line " + std::to_string(p[0]));
      EraseCells(row_, column_, options_.columns);
      break;
    case 'J':
      if (p[0] == 2) {
        for (int row = 0; row < options_.rows; ++row) EraseCells(row, 0, options_.columns);
      } else if (p[0] == 0) {
        EraseCells(row_, column_, options_.columns);
        for (int row = row_ + 1; row < options_.rows; ++row) EraseCells(row, 0, options_.columns);
      } else {
        faults_.push_back("erase in display " + std::to_string(p[0]));
      }
      break;
    case 'X': EraseCells(row_, column_, column_ + n); break;
    case 'r':
      // ESC [ 3;20 r gives rows 2 to 19, and no parameters the whole screen. The cursor goes home
      // either way.
      top_ = First(p, 1) - 1;
      bottom_ = (p.size() > 1 && p[1] > 0 ? p[1] : options_.rows) - 1;
      row_ = column_ = 0;
      break;
    case 'L':
      // The cursor's row serves as the top of the scroll, so the rows above it stay; outside the
      // region nothing is scrolled.
      if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n);
      column_ = 0;
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n);
      column_ = 0;
      break;
    case '@': {  // cells from the cursor on move right, blanks come in
      // Clipped to what is left of the row: at column 78 of 80, a count of 5 becomes 2, nothing is
      // shifted and both cells turn blank.
      const int count = std::min(n, options_.columns - column_);
      for (int c = options_.columns - 1; c >= column_ + count; --c) CellAt(row_, c) = CellAt(row_, c - count);
      EraseCells(row_, column_, column_ + count);
      break;
    }
    case 'S': ScrollUp(top_, bottom_, n); break;
    case 'T': ScrollDown(top_, bottom_, n); break;
    case 'b':
      // Print takes the look and the character set from the current state, so those of the last
      // character are put in for the call and then put back. Otherwise a rendition sent between a
      // character and its repeat would change the repeated cells.
      for (int i = 0; i < n; ++i) {
        const Look look = look_;
        const bool g0 = g0LineDrawing_, g1 = g1LineDrawing_;
        look_ = last_.look;
        (shifted_ ? g1LineDrawing_ : g0LineDrawing_) = last_.lineDrawing;
        Print(last_.character);
        look_ = look;
        g0LineDrawing_ = g0;
        g1LineDrawing_ = g1;
      }
      break;
    case 'm': Rendition(p); break;
    case 't': break;  // window operations
    case 'h':
    case 'l':  // of the modes only insert changes the cells
      if (p[0] == 4) insertMode_ = final == 'h';
      break;
    default: faults_.push_back(std::string("control function ") + final);
  }
}

void TerminalModel::Feed(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Once a lead byte is held, the bytes after it are added until its length is reached, even
    // when they come with the next call.
    if (!pendingUtf8_.empty() || byte >= 0x80) {
      pendingUtf8_ += static_cast<char>(byte);
      const size_t length = codepage::Utf8Length(static_cast<uint8_t>(pendingUtf8_[0]));
      if (pendingUtf8_.size() < length) continue;
      const std::optional<codepage::Utf8Char> c = codepage::DecodeUtf8Char(pendingUtf8_);
      pendingUtf8_.clear();
      if (c) {
        Print(c->code);
      } else {
        faults_.emplace_back("malformed UTF-8");
      }
      continue;
    }
    switch (byte) {
      case '\r': column_ = 0; wrapPending_ = false; continue;
      case '\n': LineFeed(); continue;
      case '\b': wrapPending_ = false; column_ = std::max(column_ - 1, 0); continue;
      case '\a': continue;
      case 0x0E: shifted_ = true; continue;
      case 0x0F: shifted_ = false; continue;
      default: break;
    }
    if (byte != static_cast<unsigned char>(kEscape)) {
      if (byte < 0x20) faults_.push_back("control character " + std::to_string(byte));
      else Print(byte);
      continue;
    }
    if (i + 1 >= bytes.size()) {
      faults_.push_back("escape at the end");
      return;
    }
    const char next = bytes[++i];
    if (next == '[') {
      std::string parameters;
      char intermediate = 0;
      // Ends with i on the final byte, which the outer loop then steps past.
      while (++i < bytes.size()) {
        const char c = bytes[i];
        if (c >= 0x30 && c <= 0x3F) {
          parameters += c;
        } else if (c >= 0x20 && c <= 0x2F) {
          intermediate = c;
        } else {
          Control(parameters, intermediate, c);
          break;
        }
      }
    } else if (next == '(' || next == ')') {
      // The byte that names the set is consumed here, or else it would be printed; a name other
      // than 0 turns line drawing off.
      const bool lineDrawing = i + 1 < bytes.size() && bytes[++i] == '0';
      (next == '(' ? g0LineDrawing_ : g1LineDrawing_) = lineDrawing;
    } else if (next == 'M') {
      ReverseIndex();
    } else if (next == 'D') {
      LineFeed();
    } else if (next == '=' || next == '>') {
      // keypad modes
    } else {
      faults_.push_back(std::string("escape ") + next);
    }
  }
}

}  // namespace quire::platform::terminal::testing
