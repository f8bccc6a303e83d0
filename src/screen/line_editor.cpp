/*
 * Takes one line of text from the keyboard in a field of the console. AskField paints the prompt
 * and an empty field, lets EditField run, then paints prompt and answer in the caller's attribute.
 * EditField loops: it reads a key, changes its buffer and draws again, until a key that ends the
 * edit. Each keeps a layer open meanwhile, so a change of size met inside ReadKeyCode draws the
 * prompt first and the typed text over it.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "platform/pc_keys.h"

namespace quire::screen {

namespace {

namespace keys = platform::pc_keys;

bool IsTypable(uint8_t c, TypableChars chars) {
  // 125 is the closing brace, so the tilde, 126, passes only by the next line; 127 and 255 pass in
  // no set.
  if (c >= 32 && c <= 125) return true;
  if (chars == TypableChars::kFileName && c == '~') return true;
  return chars != TypableChars::kBlankToBrace && c >= 128 && c <= 254;
}

bool EndsEdit(uint8_t key, bool extended) {
  // The flag must choose the pair, as the numbers overlap: 72 is Up when extended but the letter H
  // when not.
  return extended ? (key == keys::kUp || key == keys::kDown) : (key == keys::kEnter || key == keys::kEsc);
}

uint8_t Column8(int column) { return static_cast<uint8_t>(column); }

}  // namespace

void LineEditor::ConsoleWriteAt(uint8_t column, uint8_t row, uint8_t attr, std::string_view text) {
  keyboard_.CursorGoto(column, row);
  machine_.Con().Write(text, attr);
}

std::string LineEditor::EditField(uint16_t column, uint16_t row, uint16_t width, uint8_t attr,
                                  std::string_view defaultText, uint8_t& termKey, TypableChars chars,
                                  uint16_t longest) {
  // The field shows `width` cells of a text of up to `longest` characters,
  // scrolled so that the cursor stays in view.
  const size_t limit = std::max(width, longest);
  uint8_t fieldRow = static_cast<uint8_t>(row);
  int rowsThen = machine_.Con().WindowRows();
  const std::string savedText(defaultText);
  std::string buffer = savedText;
  bool firstKey = true;

  keyboard_.CursorGoto(static_cast<uint8_t>(column), fieldRow);
  const int startColumn = keyboard_.CursorColumn();
  // Pos is 1-based; the cursor stands at startColumn + pos - 1 - first.
  size_t pos = buffer.size() + 1;
  size_t first = 0;
  // Only the cells the text takes or gave up are written.
  size_t shownLength = 0;
  auto draw = [&] {
    if (pos - 1 < first) first = pos - 1;
    // Scrolls just far enough to put the cursor on the last cell: with width 10 and pos 15, first
    // becomes 5 and the cursor stands 9 cells in. Where limit equals width nothing scrolls, and
    // behind a full text the cursor stands one cell past the field.
    if (limit > width && pos - 1 >= first + width) first = pos - width;
    std::string shown = buffer.substr(std::min(first, buffer.size()), width);
    const size_t length = shown.size();
    if (length < shownLength) shown.append(shownLength - length, ' ');
    shownLength = length;
    ConsoleWriteAt(Column8(startColumn), fieldRow, attr, shown);
    keyboard_.CursorGoto(Column8(startColumn + static_cast<int>(pos - 1 - first)), fieldRow);
  };
  draw();
  keyboard_.SetEditCursor();
  // Declared after all that its callback refers to, so the layer is gone before those locals are.
  const ScreenLayers::Open field(keyboard_.Layers, [&] {
    fieldRow = FollowBottom(fieldRow, rowsThen);
    draw();
  });

  for (;;) {
    const uint8_t key = keyboard_.ReadKeyCode();
    const bool extended = keyboard_.ExtendedKey;
    const bool typable = !extended && IsTypable(key, chars);

    // The first typable key replaces the default rather than adding to it.
    if (firstKey && typable) {
      buffer.clear();
      pos = 1;
      ConsoleWriteAt(Column8(startColumn), fieldRow, attr, std::string(width, ' '));
      shownLength = 0;
    }
    // Any first key uses up the chance to replace: after Left or Del the default is edited in
    // place.
    firstKey = false;

    if (typable) {
      // A full text takes no insertion but can still be overtyped: with limit 8 and 8 characters,
      // a key at pos 8 replaces the last one.
      const bool room = InsertMode ? buffer.size() < limit : pos <= limit;
      if (!room && chars == TypableChars::kFileName) machine_.Bell();
      if (room && InsertMode) {
        buffer.insert(pos - 1, 1, static_cast<char>(key));
      } else if (room && pos <= buffer.size()) {
        buffer[pos - 1] = static_cast<char>(key);
      } else if (room) {
        buffer.push_back(static_cast<char>(key));
      }
      if (room && pos < limit) ++pos;
    } else if (extended) {
      switch (key) {
        case keys::kDel:
          if (pos <= buffer.size()) buffer.erase(pos - 1, 1);
          break;
        case keys::kIns: InsertMode = !InsertMode; break;
        case keys::kLeft:
          if (pos > 1) --pos;
          break;
        case keys::kRight:
          if (pos < limit && pos <= buffer.size()) ++pos;
          break;
        case keys::kHome: pos = 1; break;
        case keys::kEnd: pos = buffer.size() < limit ? buffer.size() + 1 : buffer.size(); break;
        default: break;
      }
    } else if (key == keys::kBackspace) {
      if (pos > 1) {
        --pos;
        buffer.erase(pos - 1, 1);
      }
    } else if (key == keys::kEsc) {
      // Painted from the start of the text, whatever part was in view. The edit ends with this
      // key, so draw, which would use the old scroll position, is passed over below.
      buffer = savedText;
      std::string shown = buffer.substr(0, width);
      shown.resize(width, ' ');
      ConsoleWriteAt(Column8(startColumn), fieldRow, attr, shown);
    } else if (!EndsEdit(key, extended) && chars == TypableChars::kFileName) {
      // A character a file name may not hold here is refused aloud.
      machine_.Bell();
    }
    if (key != keys::kEsc || extended) draw();

    if (EndsEdit(key, extended)) {
      termKey = key;
      return buffer;
    }
  }
}

uint8_t LineEditor::FollowBottom(uint8_t row, int& rowsThen) const {
  const int rows = machine_.Con().WindowRows();
  // With 25 rows before and 30 now, row 25 becomes 30 and row 10 stays. rowsThen is updated in
  // either case, so that the next change compares with the latest count.
  if (row == rowsThen) row = static_cast<uint8_t>(rows);
  rowsThen = rows;
  return row;
}

void LineEditor::AskField(uint8_t column, uint8_t row, uint8_t width, uint8_t attr, std::string_view prompt,
                          std::string& answer, uint8_t& termKey, TypableChars chars, uint16_t longest) {
  const uint8_t fieldAttr = keyboard_.MonoDisplay ? 0x70 : 0x1F;
  auto ask = [&] {
    keyboard_.CursorGoto(column, row);
    // Keeps the three background bits and drops the top bit: 0x9E gives 0x1F.
    machine_.Con().Write(prompt, static_cast<uint8_t>((attr & 0x70) | 0x0F));
    machine_.Con().Write(std::string(width, ' '), fieldAttr);
  };
  ask();
  int rowsThen = machine_.Con().WindowRows();
  {
    // The callback changes row itself, so what is written after the block lands on the row the
    // field moved to.
    const ScreenLayers::Open asked(keyboard_.Layers, [&] {
      row = FollowBottom(row, rowsThen);
      ask();
    });
    answer = EditField(static_cast<uint16_t>(column + prompt.size()), row, width, fieldAttr, answer, termKey, chars,
                       longest);
  }

  ConsoleWriteAt(column, row, attr, prompt);
  // Only the display is cut to the field; answer keeps its full length.
  std::string shown = answer.substr(0, width);
  shown.resize(width, ' ');
  machine_.Con().Write(shown, attr);
}

}  // namespace quire::screen
