#pragma once
#include <string>
#include <string_view>

namespace quire::bind {

// What a file given as a book source is when it is plainly not UTF-8 text:
// one sentence for its name ("is a program, not text"), or nothing when it
// may be a manuscript. A file with NUL bytes is binary; one whose bytes
// beyond ASCII are mostly not UTF-8 but are Latin letters' bytes of
// ISO-8859-1 is text in that character set, said with how to convert it.
std::string SourceKindProblem(std::string_view bytes);

}  // namespace quire::bind
