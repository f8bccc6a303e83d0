#pragma once
#include <string_view>

namespace quire::platform::web {

// The language a book's code page tells of, as a language tag, or "" when
// it tells of none: 437, 850, 852, 855, 865 and 866 each serve several
// languages, and a page must not claim one it cannot know. 737 is Greek
// alone, 857 Turkish, 860 Portuguese and 861 Icelandic.
std::string_view LanguageOfCodePage(unsigned codePage);

}  // namespace quire::platform::web
