/*
 * Hands ShowUntilAnyKey a function that opens the framed window and fills it with the book's
 * information lines.
 */
#include "navigation/info_screen.h"

#include <cstdint>

#include "navigation/any_key_window.h"

namespace quire::navigation {

void InfoScreen::ShowInfoScreen() {
  reader::Reader& r = reader_;
  const bool colour = r.Screen.IsColourScreen();
  const uint8_t fore = colour ? 15 : 7, back = colour ? 1 : 0;
  auto open = [&] {
    windows_.OpenFramedWindow(8, 6, 72, 20, fore, back, 1);
    for (int k = 1; k <= r.Book.Header.InfoLineCount(); ++k) {
      r.Screen.PutCentredColours(10, 70, static_cast<uint8_t>(7 + k), fore, back, r.Book.Header.InfoLine(k));
    }
  };
  ShowUntilAnyKey(r, windows_, open);
}

}  // namespace quire::navigation
