#pragma once
#include <string>

namespace quire::codepage {

// The UTF-8 bytes of a code point, appended to out.
void AppendUtf8(char32_t c, std::string& out);
std::string EncodeUtf8(char32_t c);

}  // namespace quire::codepage
