#pragma once
#include <string>
#include <string_view>

#include "codepage/code_page.h"

// The printer of the page: what a printer makes of the raw stream sent to
// "LPT1", as HTML the browser can print.
namespace quire::platform::web {

// The stream's pages, each a <section class="printed-page"> holding a <pre>
// with its lines; bold, italic and underline as the Epson (ESC/P) and
// Hewlett Packard (PCL) codes of the stream switch them, as <b>, <i> and
// <u>. A page ends at a form feed, or when it holds as many lines as the
// page length last set (66 until a page-length command sets another).
// Characters are the glyphs of the book's code page.
std::string PrintedPagesHtml(std::string_view stream,
                             const codepage::CodePage& codePage = codepage::DefaultCodePage());

}  // namespace quire::platform::web
