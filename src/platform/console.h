#pragma once
#include <cstdint>
#include <string_view>

namespace quire::platform {

class Machine;

// The run-time's text console: a window on the screen inside which the
// cursor moves, rows are inserted and deleted and text is written with wrap
// and scroll, each in the attribute its caller names; the key-waiting test and key read (an
// extended key reads as 0, then its scan code); a delay and the bell.
// Coordinates are 1-based and relative to the window. A break requested
// from outside (Ctrl-C, a signal) is honoured at the next read or write.
class Console {
 public:
  explicit Console(Machine& machine);

  // Light grey on black, the attribute a program starts and leaves in.
  static constexpr uint8_t kNormalAttr = 0x07;

  // Switches to 80 x 25 colour text mode: the window becomes the whole
  // screen.
  void TextMode3();

  void SetWindow(int left, int top, int right, int bottom);
  void WholeScreenWindow();
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }
  int WindowRows() const { return bottom_ - top_ + 1; }

  // A position outside the window leaves the cursor where it is.
  void GotoXY(int column, int row);
  int WhereX() const;
  int WhereY() const;

  // The rows blanked by these and the cells written take attr.
  void ClrScr(uint8_t attr);
  void InsLine(uint8_t attr);
  void DelLine(uint8_t attr);
  void Write(std::string_view text, uint8_t attr);

  bool KeyPressed();
  uint8_t ReadKey();
  void Delay(unsigned milliseconds);

 private:
  void WriteCell(uint8_t character, uint8_t attr);
  void NewLine(uint8_t attr);
  void MoveRows(int first, int last, int to);
  void ScrollWindowUp(int firstRow, uint8_t attr);
  void ScrollWindowDown(int firstRow, uint8_t attr);
  void BlankRow(int row, uint8_t attr);

  Machine& machine_;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;  // absolute screen positions
  uint8_t pendingScanCode_ = 0;  // second half of an extended key
  bool hasPendingScanCode_ = false;
};

}  // namespace quire::platform
