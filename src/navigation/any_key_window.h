#pragma once
#include <functional>

#include "reader/reader.h"
#include "screen/framed_windows.h"

namespace quire::navigation {

// Shows the framed window that `open` opens and fills, over the page, until
// any key, which means nothing else. A new size takes the window down and
// opens it again over the new page. Closing it gives back the screen and
// the cursor it covered.
void ShowUntilAnyKey(reader::Reader& reader, screen::FramedWindows& windows, const std::function<void()>& open);

}  // namespace quire::navigation
