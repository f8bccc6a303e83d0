#pragma once
#include <cstdint>
#include <string_view>

namespace quire::platform {

class Machine;

// The run-time's text console: a current attribute, a window on the screen
// inside which the cursor moves, rows are inserted and deleted and text is
// written with wrap and scroll; the key-waiting test and key read (an
// extended key reads as 0, then its scan code); a delay and the bell.
// Coordinates are 1-based and relative to the window. A break requested
// from outside (Ctrl-C, a signal) is honoured at the next read or write.
class Console {
 public:
  explicit Console(Machine& machine);

  uint8_t TextAttr = 0x07;  // the current attribute
  static constexpr uint8_t kNormalAttr = 0x07;

  // Switches to 80 x 25 colour text mode: the window becomes the whole
  // screen and the attribute the normal one.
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

  void ClrScr();
  void InsLine();
  void DelLine();
  void Write(std::string_view text);

  bool KeyPressed();
  uint8_t ReadKey();
  void Delay(unsigned milliseconds);

 private:
  void WriteCell(uint8_t character);
  void NewLine();
  void MoveRows(int first, int last, int to);
  void ScrollWindowUp(int firstRow);
  void ScrollWindowDown(int firstRow);
  void BlankRow(int row);

  Machine& machine_;
  int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;  // absolute screen positions
  uint8_t pendingScanCode_ = 0;  // second half of an extended key
  bool hasPendingScanCode_ = false;
};

}  // namespace quire::platform
