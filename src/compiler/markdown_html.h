#pragma once
#include <optional>
#include <string>
#include <string_view>

// What a Markdown book makes of the HTML written in it, which it cannot
// show as HTML.
namespace quire::compiler {

// Whether the HTML is comments only (and the blanks between them).
bool IsHtmlComment(std::string_view html);

// The alternative texts of the images of HTML that is nothing but tags,
// such as a centred logo: `<p><img src="a.png" alt="Lamps"></p>` gives
// "Lamps", several joined by a blank. Nothing when there is text outside
// the tags or no image with an alternative text.
std::optional<std::string> ImageAltText(std::string_view html);

}  // namespace quire::compiler
