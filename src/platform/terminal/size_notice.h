#pragma once
#include <string>
#include <vector>

namespace quire::platform::terminal {

// What the terminal shows instead of the screen while it is smaller than the
// screen needs: its size and the size needed, in lines of at most `columns`
// characters (words wrapped, a word too long cut), to be shown centred.
// `program` is the name the reader speaks as.
std::vector<std::string> SizeNoticeLines(int columns, int rows, int neededColumns, int neededRows,
                                         const std::string& program);

}  // namespace quire::platform::terminal
