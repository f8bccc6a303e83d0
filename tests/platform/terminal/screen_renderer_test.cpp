// The renderer against a model terminal: random changes of screen memory
// (text, colours, blanks, runs of one character, row scrolls with and
// without the machine's hint, the cursor) go through the renderer into the
// model, which must then show exactly screen memory, for terminal entries
// with and without back-colour erase, repeats, scrolling regions and line
// inserts and deletes. The renderer's parts (the row painter, the cursor
// planner and the scroll planner) are tested through it.
#include "platform/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/cell_glyph.h"
#include "platform/terminal/line_drawing.h"
#include "platform/terminal/terminfo.h"
#include "support/terminal_model.h"

namespace quire::platform::terminal {
namespace {

using testing::TerminalModel;

// One row of screen memory is 80 cells of two bytes, the character first and its attribute after
// it. The cell at 0-based row 2, column 5 therefore starts at 2 * 160 + 5 * 2 = 330.
constexpr int kRowBytes = 160;

// One terminal setup under test. The description named by type is loaded through TERM, then adjust
// edits the loaded capabilities, so one description can stand for several terminals. The depth and
// utf8 values go both to the renderer and to the check of the model, which must read attributes
// and bytes alike.
struct Entry {
  const char* name;
  const char* type;
  ColourDepth depth;
  bool utf8;
  void (*adjust)(TerminalCapabilities&);
  int columns = 80;
  int rows = 25;
};

void AsIs(TerminalCapabilities&) {}
void NoBackColourErase(TerminalCapabilities& c) { c.backColourErase = false; }
void NoRegion(TerminalCapabilities& c) { c.scrollRegion.clear(); }
void NoLineInserts(TerminalCapabilities& c) {
  c.insertLine.clear();
  c.insertLines.clear();
  c.deleteLine.clear();
  c.deleteLines.clear();
}
void NoScrolls(TerminalCapabilities& c) {
  NoRegion(c);
  NoLineInserts(c);
}
void Sparse(TerminalCapabilities& c) {
  // Absolute moves only, no erase of a count, no repeats, no colours back
  // but by a reset.
  c.columnAddress.clear();
  c.rowAddress.clear();
  c.eraseCharacters.clear();
  c.repeatCharacter.clear();
  c.ownColours.clear();
  c.scrollForwardBy.clear();
  c.scrollReverseBy.clear();
  c.insertLines.clear();
  c.deleteLines.clear();
}
void NoCharacterInserts(TerminalCapabilities& c) {
  c.insertCharacter.clear();
  c.insertCharacters.clear();
  c.insertModeOn.clear();
  c.insertModeOff.clear();
}
void InsertModeOnly(TerminalCapabilities& c) {
  NoCharacterInserts(c);
  c.insertModeOn = "\x1b[4h";
  c.insertModeOff = "\x1b[4l";
}
void AsInsideTmux(TerminalCapabilities& c) {
  c.backColourErase = true;
  c.repeatCharacter = "%p1%c\x1b[%p2%{1}%-%db";
  c.eraseCharacters = "\x1b[%p1%dX";
}

const Entry kEntries[] = {
    {"xterm-256color: bce, rep, ech, csr, il/dl", "xterm-256color", ColourDepth::kPalette256, true, AsIs},
    {"xterm-256color without bce", "xterm-256color", ColourDepth::kPalette256, true, NoBackColourErase},
    {"xterm-256color, line inserts only", "xterm-256color", ColourDepth::kPalette256, true, NoRegion},
    {"xterm-256color, scrolling region only", "xterm-256color", ColourDepth::kPalette256, true, NoLineInserts},
    {"xterm-256color, no scrolls", "xterm-256color", ColourDepth::kPalette256, true, NoScrolls},
    {"xterm-256color, wider and taller", "xterm-256color", ColourDepth::kPalette256, true, AsIs, 100, 30},
    {"xterm, eight colours", "xterm", ColourDepth::kEight, true, AsIs},
    {"xterm-256color at sixteen colours, sparse", "xterm-256color", ColourDepth::kSixteen, true, Sparse},
    {"screen: no bce, no rep, no ech", "screen", ColourDepth::kEight, true, AsIs},
    {"screen as tmux takes it", "screen", ColourDepth::kEight, true, AsInsideTmux},
    {"tmux-256color", "tmux-256color", ColourDepth::kPalette256, true, AsIs},
    {"linux: bce, no alternate screen", "linux", ColourDepth::kEight, true, AsIs},
    {"vt100: no colours, no il/dl, no hiding", "vt100", ColourDepth::kMonochrome, false, AsIs},
    {"xterm-256color, line-drawing set", "xterm-256color", ColourDepth::kPalette256, false, AsIs},
    {"ansi: am without xenl, rep, ich", "ansi", ColourDepth::kEight, true, AsIs},
    {"ansi with insert mode only", "ansi", ColourDepth::kEight, true, InsertModeOnly},
    {"ansi without character inserts", "ansi", ColourDepth::kEight, true, NoCharacterInserts},
};

// The bytes of a random screen: letters, blanks of every kind, line and
// block symbols and accents, in a handful of attributes as the reader uses.
class RandomScreen {
 public:
  // The standard fixes the sequence of mt19937 for a seed, so the seed and step in a failure
  // message are enough to replay it.
  explicit RandomScreen(unsigned seed) : random_(seed) {}

  // Gives 0 to below - 1. The argument must be above zero, as it is a divisor; callers that need a
  // length write 1 + Number(n) to get 1 to n.
  int Number(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  // Space stands in the table three times in twenty, so that neighbouring blanks, which a renderer
  // may erase instead of write, come up often. The elements are single bytes, so sizeof is also
  // their count.
  uint8_t Character() {
    static constexpr uint8_t kBytes[] = {'a', 'b', 'e', ' ', ' ', ' ', 0, 255, 'X', '1', 196,
                                         205, 179, 219, 130, 24, 4, 250, '-', '='};
    return kBytes[Number(sizeof kBytes)];
  }
  // Several values have the top bit set, such as 0x87 and 0xF0. That bit is either blink or a
  // bright background, depending on the view's blinkEnabled, so both readings get tested.
  uint8_t Attribute() {
    static constexpr uint8_t kAttributes[] = {0x07, 0x70, 0x1F, 0x1E, 0x4F, 0x0F, 0x17,
                                              0x01, 0x87, 0xF0, 0x7F, 0x00, 0x08};
    return kAttributes[Number(sizeof kAttributes)];
  }

 private:
  std::mt19937 random_;
};

// What a cell of screen memory must show: its glyph as the terminal gets it.
struct Expected {
  // When lineDrawing is set this is the byte sent while the line-drawing set is on, not a Unicode
  // character.
  char32_t character;
  bool lineDrawing;
};

// There are three outcomes: an ordinary character as it is, a line-drawing letter through the
// terminal's own map, or a plain look-alike when the map lacks the letter or the terminal has no
// code to switch the set on.
Expected ExpectedGlyph(uint8_t byte, bool utf8, const TerminalCapabilities& caps) {
  const Glyph glyph = GlyphFor(byte, utf8, codepage::DefaultCodePage());
  if (!glyph.lineDrawing) return {glyph.character, false};
  const char letter = static_cast<char>(glyph.character);
  const char shown = LineDrawingByte(caps.lineDrawingMap, letter);
  // The cast through unsigned char keeps a byte above 127 from turning into a huge char32_t where
  // char is signed.
  if (shown != 0 && !caps.lineDrawingOn.empty()) return {static_cast<unsigned char>(shown), true};
  return {static_cast<unsigned char>(LineDrawingLookAlike(letter)), false};
}

// What a cell shows: a line of the line-drawing set as the character it is.
Expected Shown(Expected glyph) {
  const char32_t line = glyph.lineDrawing ? LineDrawingLine(static_cast<char>(glyph.character)) : 0;
  return line != 0 ? Expected{line, false} : glyph;
}

// Whether the terminal's last cell stays as it was: a write there scrolls
// the screen, and no insert can push a character into it.
bool CornerLeft(const TerminalCapabilities& caps) {
  const bool inserts = !caps.insertCharacter.empty() || !caps.insertCharacters.empty() ||
                       (!caps.insertModeOn.empty() && !caps.insertModeOff.empty());
  return caps.autoMargins && !caps.lateWrap && !inserts;
}

// Compares the model's cells with screen memory, the terminal's last cell
// where it must stay as it was; the first difference, or empty.
std::string Difference(const TerminalModel& model, const std::vector<uint8_t>& cells, int rows,
                       const Entry& entry, const TerminalCapabilities& caps, bool blink, bool monochrome) {
  const ColourDepth depth = monochrome ? ColourDepth::kMonochrome : entry.depth;
  for (int row = 0; row < entry.rows; ++row) {
    for (int column = 0; column < entry.columns; ++column) {
      if (row == entry.rows - 1 && column == entry.columns - 1 && CornerLeft(caps)) continue;
      const TerminalModel::Cell& cell = model.At(row, column);
      Expected glyph{U' ', false};
      Look look;
      if (row < rows && column < 80) {
        const uint8_t byte = cells[static_cast<size_t>(row * kRowBytes + column * 2)];
        glyph = ExpectedGlyph(byte, entry.utf8, caps);
        look = LookOfAttribute(cells[static_cast<size_t>(row * kRowBytes + column * 2 + 1)], depth, blink);
      }
      const bool blank = glyph.character == U' ' && !glyph.lineDrawing;
      const Expected shown = Shown({cell.character, cell.lineDrawing});
      glyph = Shown(glyph);
      const bool sameGlyph = shown.character == glyph.character && shown.lineDrawing == glyph.lineDrawing;
      const bool sameLook = blank ? cell.look.SameBlank(look) : cell.look.ShowsAs(look);
      if (!sameGlyph || !sameLook) {
        return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
               ": shows " + std::to_string(cell.character) + " in " + std::to_string(cell.look.foreground) +
               "/" + std::to_string(cell.look.background) + "/" + std::to_string(cell.look.flags) +
               ", wanted " + std::to_string(glyph.character) + " in " + std::to_string(look.foreground) +
               "/" + std::to_string(look.background) + "/" + std::to_string(look.flags);
      }
    }
  }
  return {};
}

// The console's row move: rows top..bottom (0-based) by lines, the rows
// freed blank in the attribute.
void MoveRows(std::vector<uint8_t>& cells, int top, int bottom, int lines, uint8_t attribute) {
  const int count = std::abs(lines);
  const int kept = bottom - top + 1 - count;
  const int from = lines > 0 ? top + count : top;
  const int to = lines > 0 ? top : top + count;
  // Source and target overlap whenever more rows are kept than moved by, so this has to be memmove
  // and not memcpy.
  std::memmove(&cells[static_cast<size_t>(to * kRowBytes)], &cells[static_cast<size_t>(from * kRowBytes)],
               static_cast<size_t>(kept) * kRowBytes);
  const int freed = lines > 0 ? bottom - count + 1 : top;
  for (int row = freed; row < freed + count; ++row) {
    for (int column = 0; column < 80; ++column) {
      cells[static_cast<size_t>(row * kRowBytes + column * 2)] = ' ';
      cells[static_cast<size_t>(row * kRowBytes + column * 2 + 1)] = attribute;
    }
  }
}

// One model and one renderer live through all steps of a seed, so a wrong cell or a wrong belief
// about the terminal's state left by one paint can still show up in a later one.
TEST(ScreenRenderer, TheTerminalShowsExactlyScreenMemoryAfterRandomChanges) {
  const char* savedType = std::getenv("TERM");
  // The value is copied because setenv may change or free the string that getenv pointed to.
  // Afterwards savedType only tells whether TERM was set at all.
  const std::string saved = savedType != nullptr ? savedType : "";
  for (const Entry& entry : kEntries) {
    setenv("TERM", entry.type, 1);
    ASSERT_TRUE(terminfo::Load(-1)) << entry.type;
    TerminalCapabilities caps = LoadedCapabilities(false);
    // The edit has to come before the renderer and the model are built, since both take their
    // picture of the terminal from caps.
    entry.adjust(caps);
    const CursorShapeCodes shapes{"\x1b[4 q", "\x1b[0 q"};

    // Six seeds of 150 steps make 900 compared paints for an entry.
    for (unsigned seed = 1; seed <= 6; ++seed) {
      RandomScreen random(seed);
      ScreenRenderer renderer(caps, entry.depth, entry.utf8, shapes);
      renderer.SetTerminalSize(entry.columns, entry.rows);
      // The model gets its erase, margin and wrap behaviour from the same adjusted caps as the
      // renderer, so it punishes any use of a feature the entry does not have.
      TerminalModel model({entry.columns, entry.rows, caps.backColourErase, caps.autoMargins, caps.lateWrap});
      model.Feed(caps.lineDrawingEnable);  // as full-screen mode begins
      int rows = 25;
      std::vector<uint8_t> cells(static_cast<size_t>(rows) * kRowBytes);
      // The start is random too, so the first paint has to bring up a full screen of mixed cells.
      for (size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = random.Character();
        cells[i + 1] = random.Attribute();
      }
      ScreenView view;
      view.rows = rows;
      view.blinkEnabled = true;
      for (int step = 0; step < 150; ++step) {
        // Moves are listed in the order they were made, but other changes of the same step may
        // fall before, between or after them. The hints thus do not account for every difference,
        // and the screen must come out right all the same.
        std::vector<RowScroll> scrolls;
        const int changes = 1 + random.Number(4);
        for (int change = 0; change < changes; ++change) {
          const int row = random.Number(rows);
          const int column = random.Number(80);
          // Text and row moves have two chances in eight, the other kinds one each.
          switch (random.Number(8)) {
            case 0:
            case 1: {  // text in one attribute
              // The length is at most what is left of the row: from column 70 it is 1 to 10.
              const int length = 1 + random.Number(80 - column);
              const uint8_t attribute = random.Attribute();
              for (int c = column; c < column + length; ++c) {
                cells[static_cast<size_t>(row * kRowBytes + c * 2)] = random.Character();
                cells[static_cast<size_t>(row * kRowBytes + c * 2 + 1)] = attribute;
              }
              break;
            }
            case 2: {  // a run of one character, blanks to the row's end among them
              const uint8_t character = random.Number(2) == 0 ? ' ' : random.Character();
              const uint8_t attribute = random.Attribute();
              // Half of the runs reach the row's end, where an erase to the end of the line can
              // replace writing.
              const int end = random.Number(2) == 0 ? 80 : column + 1 + random.Number(80 - column);
              for (int c = column; c < end; ++c) {
                cells[static_cast<size_t>(row * kRowBytes + c * 2)] = character;
                cells[static_cast<size_t>(row * kRowBytes + c * 2 + 1)] = attribute;
              }
              break;
            }
            case 3: {  // colours only
              const int length = 1 + random.Number(80 - column);
              const uint8_t attribute = random.Attribute();
              for (int c = column; c < column + length; ++c) {
                cells[static_cast<size_t>(row * kRowBytes + c * 2 + 1)] = attribute;
              }
              break;
            }
            case 4:
            case 5: {  // a row move, told or (rarely) not
              // The top is at most the last row but one, so the range has at least two rows and
              // the argument of Number for the bottom stays at 1 or more.
              const int top = random.Number(rows - 1);
              const int bottom = top + 1 + random.Number(rows - top - 1);
              int lines = 1 + random.Number(3);
              if (random.Number(2) == 0) lines = -lines;
              // A move must keep at least one row. Three lines within rows 4 to 6 would keep none,
              // so that change is dropped.
              if (std::abs(lines) > bottom - top) break;
              MoveRows(cells, top, bottom, lines, random.Attribute());
              // The hint counts rows from 1, hence the + 1. One move in six goes untold, and the
              // renderer must cope without the hint.
              if (random.Number(6) != 0) scrolls.push_back({top + 1, bottom + 1, lines});
              break;
            }
            case 6:  // the cursor
              view.cursorVisible = random.Number(3) != 0;
              view.cursorColumn = 1 + random.Number(80);
              view.cursorRow = 1 + random.Number(rows);
              view.cursorUnderline = random.Number(2) == 0;
              break;
            case 7:  // now and then the blink bit, the display mode, a repaint
              // Both switches alter how cells look while their bytes stay the same, so comparing
              // bytes alone would miss the change.
              if (random.Number(8) == 0) view.blinkEnabled = !view.blinkEnabled;
              if (random.Number(12) == 0) view.monochrome = !view.monochrome;
              if (random.Number(10) == 0) {
                renderer.Repaint();
                // Output collects until it is cleared. Without the clear below, the model would
                // get these bytes a second time with the next paint.
                model.Feed(renderer.Output());
                renderer.Output().clear();
              }
              break;
          }
        }
        // The view only points at cells and scrolls, so both must outlive the Paint below; scrolls
        // ends with this step.
        view.cells = cells.data();
        view.scrolls = scrolls;
        renderer.Paint(view);
        model.Feed(renderer.Output());
        renderer.Output().clear();
        // The message is built only on failure, so Faults()[0] is not reached while the list is
        // empty.
        ASSERT_TRUE(model.Faults().empty()) << entry.name << ", seed " << seed << ": " << model.Faults()[0];
        const std::string difference =
            Difference(model, cells, rows, entry, caps, view.blinkEnabled, view.monochrome);
        ASSERT_EQ(difference, "") << entry.name << ", seed " << seed << ", step " << step;
        const bool shown = view.cursorVisible;
        // The place matters only while the cursor shows; a hidden one may be left anywhere. The
        // view counts from 1, the model from 0.
        if (shown) {
          ASSERT_EQ(model.CursorRow(), view.cursorRow - 1) << entry.name << ", seed " << seed << ", step " << step;
          ASSERT_EQ(model.CursorColumn(), view.cursorColumn - 1) << entry.name << ", seed " << seed;
        }
        // A terminal that has no code for hiding the cursor shows it whatever the view asks, so
        // there is nothing to compare.
        if (!caps.cursorHidden.empty()) {
          ASSERT_EQ(model.CursorVisible(), shown) << entry.name << ", seed " << seed << ", step " << step;
        }
      }
      // Nothing at all for a screen that did not change.
      view.scrolls = {};
      // Cells, cursor and modes are those of the last paint, and the hints are emptied because
      // their vector is gone and their moves are already on the screen.
      renderer.Paint(view);
      EXPECT_EQ(renderer.Output(), "") << entry.name;
      renderer.Output().clear();
    }
    // By now the renderers and models of this entry are gone, and the next entry loads its own
    // description.
    terminfo::Unload();
  }
  // A TERM that was not set is removed again, not left empty, since programs can tell the two
  // apart.
  if (savedType != nullptr) setenv("TERM", saved.c_str(), 1); else unsetenv("TERM");
}

// A screen of blanks in light grey on black, to draw on.
std::vector<uint8_t> BlankScreen() {
  std::vector<uint8_t> cells(static_cast<size_t>(25) * kRowBytes);
  for (size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
  return cells;
}

void Put(std::vector<uint8_t>& cells, int row, int column, std::string_view text, uint8_t attribute = 0x07) {
  for (char c : text) {
    cells[static_cast<size_t>(row * kRowBytes + column * 2)] = static_cast<uint8_t>(c);
    cells[static_cast<size_t>(row * kRowBytes + column * 2 + 1)] = attribute;
    ++column;
  }
}

// A renderer and the model terminal it draws on, for one entry.
class Drawn {
 public:
  Drawn(const char* type, ColourDepth depth, bool utf8, int rows = 25) {
    const char* savedType = std::getenv("TERM");
    const std::string saved = savedType != nullptr ? savedType : "";
    setenv("TERM", type, 1);
    EXPECT_TRUE(terminfo::Load(-1)) << type;
    caps_ = LoadedCapabilities(false);
    terminfo::Unload();
    if (savedType != nullptr) setenv("TERM", saved.c_str(), 1); else unsetenv("TERM");
    renderer_.emplace(caps_, depth, utf8, CursorShapeCodes{});
    renderer_->SetTerminalSize(80, rows);
    model_.emplace(TerminalModel::Options{80, rows, caps_.backColourErase, caps_.autoMargins, caps_.lateWrap});
    model_->Feed(caps_.lineDrawingEnable);
  }
  // The bytes that bring the terminal to show the cells.
  std::string Show(const std::vector<uint8_t>& cells) {
    ScreenView view;
    view.cells = cells.data();
    view.rows = 25;
    view.blinkEnabled = true;
    renderer_->Paint(view);
    std::string bytes = std::exchange(renderer_->Output(), {});
    model_->Feed(bytes);
    EXPECT_TRUE(model_->Faults().empty()) << model_->Faults()[0];
    return bytes;
  }
  const TerminalModel& Model() const { return *model_; }
  const TerminalCapabilities& Caps() const { return caps_; }

 private:
  TerminalCapabilities caps_;
  std::optional<ScreenRenderer> renderer_;
  std::optional<TerminalModel> model_;
};

// A run of one character is repeated only as far as its last changed cell;
// the cells past it show already.
TEST(ScreenRenderer, RepeatsARunOnlyToItsLastChangedCell) {
  Drawn drawn("xterm-256color", ColourDepth::kPalette256, true);
  ASSERT_FALSE(drawn.Caps().repeatCharacter.empty());
  std::vector<uint8_t> cells = BlankScreen();
  Put(cells, 5, 10, "xxxxx" + std::string(65, '='));
  drawn.Show(cells);
  const int before = drawn.Model().Printed();
  Put(cells, 5, 10, "=====");
  drawn.Show(cells);
  EXPECT_EQ(drawn.Model().Printed() - before, 5);
}

// Where a write in the terminal's last cell would scroll the screen, the
// cell before it gets the corner's character and an insert there pushes
// it on into the corner; the cell before alone changing is written as any.
TEST(ScreenRenderer, FillsTheLastCellByAnInsertWhereWritingItScrolls) {
  Drawn drawn("ansi", ColourDepth::kEight, true);
  ASSERT_TRUE(drawn.Caps().autoMargins && !drawn.Caps().lateWrap);
  std::vector<uint8_t> cells = BlankScreen();
  Put(cells, 0, 0, "top");
  drawn.Show(cells);
  Put(cells, 24, 78, "ab");
  const std::string bytes = drawn.Show(cells);
  EXPECT_EQ(bytes, "\x1b[Db\x1b[D\x1b[1@a");  // from the cursor left in the last column
  EXPECT_EQ(drawn.Model().At(24, 78).character, U'a');
  EXPECT_EQ(drawn.Model().At(24, 79).character, U'b');
  EXPECT_EQ(drawn.Model().At(0, 0).character, U't');
  EXPECT_EQ(drawn.Show(cells), "");

  Put(cells, 24, 78, "c");
  EXPECT_EQ(drawn.Show(cells).find("\x1b[1@"), std::string::npos);
  EXPECT_EQ(drawn.Model().At(24, 78).character, U'c');
  EXPECT_EQ(drawn.Model().At(24, 79).character, U'b');
}

// Single box lines go through the line-drawing set where a UTF-8 terminal
// shows it, one byte each and repeatable; double lines have no match there
// and stay UTF-8, and the Linux console, which ignores the set in UTF-8,
// gets UTF-8 throughout.
TEST(ScreenRenderer, SendsSingleLinesThroughTheLineDrawingSetWhereUtf8ShowsIt) {
  const std::string single = "\xe2\x94\x80", twofold = "\xe2\x95\x90";
  struct Case {
    const char* type;
    ColourDepth depth;
    bool throughTheSet;
  };
  for (const Case& c : {Case{"xterm-256color", ColourDepth::kPalette256, true},
                        Case{"tmux-256color", ColourDepth::kPalette256, true},
                        Case{"screen", ColourDepth::kEight, true}, Case{"linux", ColourDepth::kEight, false}}) {
    Drawn drawn(c.type, c.depth, true);
    std::vector<uint8_t> cells = BlankScreen();
    for (int column = 1; column < 79; ++column) Put(cells, 3, column, "\xC4");
    Put(cells, 4, 1, "\xCD\xCD");
    const std::string bytes = drawn.Show(cells);
    EXPECT_EQ(bytes.find(single) == std::string::npos, c.throughTheSet) << c.type;
    EXPECT_EQ(bytes.find(drawn.Caps().lineDrawingOn) != std::string::npos, c.throughTheSet) << c.type;
    EXPECT_NE(bytes.find(twofold), std::string::npos) << c.type;
    const TerminalModel::Cell& line = drawn.Model().At(3, 40);
    EXPECT_EQ(Shown({line.character, line.lineDrawing}).character, U'\u2500') << c.type;
  }
}

// A look that is another's colours the other way round goes out as that
// one reversed where shorter, and reverse ends by SGR 27 where the entry's
// standout end is it, not by a reset and the colours again.
TEST(ScreenRenderer, SendsTheTextsColoursReversedForABar) {
  Drawn drawn("xterm-256color", ColourDepth::kPalette256, true);
  std::vector<uint8_t> cells = BlankScreen();
  Put(cells, 2, 0, "text", 0x07);
  Put(cells, 2, 4, "bar", 0x70);
  Put(cells, 2, 7, "more", 0x07);
  const std::string bytes = drawn.Show(cells);
  EXPECT_NE(bytes.find("\x1b[7mbar\x1b[27mmore"), std::string::npos);
  const Look bar = LookOfAttribute(0x70, ColourDepth::kPalette256, true);
  EXPECT_TRUE(drawn.Model().At(2, 5).look.ShowsAs(bar));
  EXPECT_NE(drawn.Model().At(2, 5).look, bar);
}

// Where the shell goes on after the reader: terminals with a screen of
// their own for full-screen programs give the old screen back, so the
// cursor goes to the bottom row; the others keep what was shown, and the
// cursor goes to the first row below its last row that shows anything.
TEST(ScreenRenderer, GivesTheCursorBackBelowWhatAKeptScreenShows) {
  struct Case {
    const char* what;
    const char* type;
    ColourDepth depth;
    int terminalRows;
    std::vector<std::pair<int, uint8_t>> blankRowsInAttribute;  // 1-based rows
    std::vector<int> textRows;
    int wantedRow;  // 0-based
  };
  // Text rows count from 1 and wanted rows from 0, so the row below row 3 is written as 3. A last
  // row in use leaves no row below, so the cursor stays on 24. On the taller terminal row 26 is
  // free, written as 25. The attribute 0x17 has a blue background that shows on blanks, while 0x87
  // with blink on has a black one that does not.
  const std::vector<Case> cases = {
      {"vt100, cleared", "vt100", ColourDepth::kMonochrome, 25, {}, {}, 0},
      {"vt100, text on rows 1 to 3", "vt100", ColourDepth::kMonochrome, 25, {}, {1, 2, 3}, 3},
      {"vt100, a status bar on the last row", "vt100", ColourDepth::kMonochrome, 25, {}, {1, 25}, 24},
      {"vt100, a reverse bar of blanks", "vt100", ColourDepth::kMonochrome, 25, {{5, 0x70}}, {}, 5},
      {"linux, a blue row of blanks", "linux", ColourDepth::kEight, 25, {{10, 0x17}}, {2}, 10},
      {"linux, blinking blanks show nothing", "linux", ColourDepth::kEight, 25, {{10, 0x87}}, {2}, 2},
      {"vt100, a taller terminal", "vt100", ColourDepth::kMonochrome, 40, {}, {25}, 25},
      {"xterm-256color gives its own screen back", "xterm-256color", ColourDepth::kPalette256, 25, {}, {}, 24},
  };
  const char* savedType = std::getenv("TERM");
  const std::string saved = savedType != nullptr ? savedType : "";
  for (const Case& c : cases) {
    setenv("TERM", c.type, 1);
    ASSERT_TRUE(terminfo::Load(-1)) << c.type;
    const TerminalCapabilities caps = LoadedCapabilities(false);
    // The wanted rows rest on which descriptions have a code for leaving full-screen mode. If the
    // installed ones differ, the test stops here with a clear reason.
    ASSERT_EQ(caps.leaveFullScreen.empty(), std::string(c.type) != "xterm-256color") << c.what;
    ScreenRenderer renderer(caps, c.depth, false, CursorShapeCodes{});
    renderer.SetTerminalSize(80, c.terminalRows);
    TerminalModel model({80, c.terminalRows, caps.backColourErase, caps.autoMargins, caps.lateWrap});
    std::vector<uint8_t> cells(static_cast<size_t>(25) * kRowBytes);
    // The rest of the screen is blanks in grey on black, which must not count as showing anything.
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    for (const auto& [row, attribute] : c.blankRowsInAttribute) {
      for (int column = 0; column < 80; ++column) cells[static_cast<size_t>((row - 1) * kRowBytes + column * 2 + 1)] = attribute;
    }
    // A single character in column 41 is enough to make the row count as used.
    for (int row : c.textRows) cells[static_cast<size_t>((row - 1) * kRowBytes + 40 * 2)] = 'x';
    ScreenView view;
    view.cells = cells.data();
    view.rows = 25;
    view.blinkEnabled = true;
    view.cursorVisible = true;
    // The cursor starts on a row and column that no case wants, so GiveBack has to move it for the
    // checks to pass.
    view.cursorRow = 12;
    view.cursorColumn = 30;
    renderer.Paint(view);
    renderer.GiveBack();
    // Output holds the paint and the give-back together, in the order they were made.
    model.Feed(renderer.Output());
    EXPECT_EQ(model.CursorRow(), c.wantedRow) << c.what;
    EXPECT_EQ(model.CursorColumn(), 0) << c.what;
    terminfo::Unload();
  }
  if (savedType != nullptr) setenv("TERM", saved.c_str(), 1); else unsetenv("TERM");
}

}  // namespace
}  // namespace quire::platform::terminal
