#include "navigation/info_screen.h"

#include <cstdint>

namespace quire::navigation {

void InfoScreen::ShowInfoScreen() {
  reader::Reader& r = reader_;
  const bool colour = r.Screen.IsColourScreen();
  const uint8_t fore = colour ? 15 : 7, back = colour ? 1 : 0;
  auto open = [&] {
    windows_.OpenFramedWindow(8, 6, 72, 20, fore, back, 1);
    r.ConsoleAttr() = screen::TextScreen::MakeAttr(fore, back);
    for (int k = 1; k <= r.Book.Header.InfoLineCount(); ++k) {
      r.Screen.PutCentredColours(10, 70, static_cast<uint8_t>(7 + k), fore, back, r.Book.Header.InfoLine(k));
    }
  };
  open();
  {
    // For a new size the window closes first and covers the new page again.
    const screen::ScreenLayers::Open window(r.Keyboard.Layers, open, [this] { windows_.CloseFramedWindow(); });
    r.Keyboard.ReadKeyCode();  // any key closes; it means nothing else
  }
  windows_.CloseFramedWindow();
  r.SelectNormalAttr();
}

}  // namespace quire::navigation
