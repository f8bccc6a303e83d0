#include "screen/line_editor.h"

#include "platform/pc_keys.h"

namespace quire::screen {

namespace {

namespace keys = platform::pc_keys;

bool IsTypable(uint8_t c, TypableChars chars) {
  if (c >= 32 && c <= 125) return true;
  return chars == TypableChars::kWithPcCharacters && c >= 128 && c <= 254;
}

bool EndsEdit(uint8_t key, bool extended) {
  return extended ? (key == keys::kUp || key == keys::kDown) : (key == keys::kEnter || key == keys::kEsc);
}

uint8_t Column8(int column) { return static_cast<uint8_t>(column); }

}  // namespace

void LineEditor::ConsoleWriteAt(uint8_t column, uint8_t row, uint8_t attr, std::string_view text) {
  keyboard_.CursorGoto(column, row);
  machine_.Con().Write(text, attr);
}

std::string LineEditor::EditField(uint16_t column, uint16_t row, uint16_t width, uint8_t attr,
                                  std::string_view defaultText, uint8_t& termKey, TypableChars chars) {
  uint8_t fieldRow = static_cast<uint8_t>(row);
  int rowsThen = machine_.Con().WindowRows();
  const std::string savedText(defaultText);
  std::string buffer = savedText;
  bool firstKey = true;

  keyboard_.CursorGoto(static_cast<uint8_t>(column), fieldRow);
  const int startColumn = keyboard_.CursorColumn();
  ConsoleWriteAt(Column8(startColumn), fieldRow, attr, buffer);
  keyboard_.SetEditCursor();
  // Pos is 1-based; the cursor stands at startColumn + pos - 1.
  size_t pos = buffer.size() + 1;

  auto cursorTo = [&](int c) { keyboard_.CursorGoto(Column8(c), fieldRow); };
  // The cursor always stands at startColumn + pos - 1.
  const ScreenLayers::Open field(keyboard_.Layers, [&] {
    fieldRow = FollowBottom(fieldRow, rowsThen);
    ConsoleWriteAt(Column8(startColumn), fieldRow, attr, buffer);
    cursorTo(startColumn + static_cast<int>(pos) - 1);
  });
  // Removes the character at pos (if there is one), rewrites the text and
  // one blank over the cell it frees, and puts the cursor back.
  auto deleteAtCursor = [&] {
    if (pos > buffer.size()) return;
    const int here = keyboard_.CursorColumn();
    buffer.erase(pos - 1, 1);
    ConsoleWriteAt(Column8(startColumn), fieldRow, attr, buffer);
    machine_.Con().Write(" ", attr);
    cursorTo(here);
  };

  for (;;) {
    const uint8_t key = keyboard_.ReadKeyCode();
    const bool extended = keyboard_.ExtendedKey;
    const bool typable = !extended && IsTypable(key, chars);

    // The first typable key replaces the default rather than adding to it.
    if (firstKey && typable) {
      buffer.clear();
      pos = 1;
      cursorTo(startColumn);
      machine_.Con().Write(std::string(width, ' '), attr);
      cursorTo(startColumn);
    }
    firstKey = false;

    if (typable && pos <= width) {
      const int here = keyboard_.CursorColumn();
      if (InsertMode) {
        if (buffer.size() < width) {
          buffer.insert(pos - 1, 1, static_cast<char>(key));
          ConsoleWriteAt(Column8(startColumn), fieldRow, attr, buffer);
          if (pos == width) {
            cursorTo(here);
          } else {
            ++pos;
            cursorTo(here + 1);
          }
        }
      } else {
        if (pos <= buffer.size()) {
          buffer[pos - 1] = static_cast<char>(key);
        } else {
          buffer.push_back(static_cast<char>(key));
        }
        const char typed = static_cast<char>(key);
        machine_.Con().Write(std::string_view(&typed, 1), attr);
        if (pos == width) {
          cursorTo(here);
        } else {
          ++pos;
        }
      }
    } else if (extended) {
      switch (key) {
        case keys::kDel: deleteAtCursor(); break;
        case keys::kIns: InsertMode = !InsertMode; break;
        case keys::kLeft:
          if (pos > 1) {
            --pos;
            cursorTo(keyboard_.CursorColumn() - 1);
          }
          break;
        case keys::kRight:
          if (pos < width && pos <= buffer.size()) {
            ++pos;
            cursorTo(keyboard_.CursorColumn() + 1);
          }
          break;
        case keys::kHome:
          pos = 1;
          cursorTo(startColumn);
          break;
        case keys::kEnd: {
          const size_t length = buffer.size();
          if (length < width) {
            pos = length + 1;
            cursorTo(startColumn + static_cast<int>(length));
          } else {
            pos = length;
            cursorTo(startColumn + static_cast<int>(length) - 1);
          }
          break;
        }
        default: break;
      }
    } else if (key == keys::kBackspace) {
      if (pos > 1) {
        --pos;
        deleteAtCursor();
        cursorTo(keyboard_.CursorColumn() - 1);
      }
    } else if (key == keys::kEsc) {
      buffer = savedText;
      ConsoleWriteAt(Column8(startColumn), fieldRow, attr, buffer);
      if (buffer.size() < width) machine_.Con().Write(std::string(width - buffer.size(), ' '), attr);
    }

    if (EndsEdit(key, extended)) {
      termKey = key;
      return buffer;
    }
  }
}

uint8_t LineEditor::FollowBottom(uint8_t row, int& rowsThen) const {
  const int rows = machine_.Con().WindowRows();
  if (row == rowsThen) row = static_cast<uint8_t>(rows);
  rowsThen = rows;
  return row;
}

void LineEditor::AskField(uint8_t column, uint8_t row, uint8_t width, uint8_t attr, std::string_view prompt,
                          std::string& answer, uint8_t& termKey, TypableChars chars) {
  const uint8_t fieldAttr = keyboard_.MonoDisplay ? 0x70 : 0x1F;
  auto ask = [&] {
    keyboard_.CursorGoto(column, row);
    machine_.Con().Write(prompt, static_cast<uint8_t>((attr & 0x70) | 0x0F));
    machine_.Con().Write(std::string(width, ' '), fieldAttr);
  };
  ask();
  int rowsThen = machine_.Con().WindowRows();
  {
    const ScreenLayers::Open asked(keyboard_.Layers, [&] {
      row = FollowBottom(row, rowsThen);
      ask();
    });
    answer = EditField(static_cast<uint16_t>(column + prompt.size()), row, width, fieldAttr, answer, termKey, chars);
  }

  ConsoleWriteAt(column, row, attr, prompt);
  machine_.Con().Write(answer, attr);
  if (answer.size() < width) machine_.Con().Write(std::string(width - answer.size(), ' '), attr);
}

}  // namespace quire::screen
