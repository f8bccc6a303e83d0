/*
 * Registers the window as a screen layer just while one key is awaited, then closes it once the
 * layer is gone.
 */
#include "navigation/any_key_window.h"

namespace quire::navigation {

void ShowUntilAnyKey(reader::Reader& reader, screen::FramedWindows& windows, const std::function<void()>& open) {
  open();
  {
    const screen::ScreenLayers::Open window(reader.Keyboard.Layers, open, [&windows] { windows.CloseFramedWindow(); });
    reader.Keyboard.ReadKeyCode();
  }
  windows.CloseFramedWindow();
}

}  // namespace quire::navigation
