#pragma once
#include <array>
#include <string_view>

namespace quire::prompts {

// The answers of the questions T and P ask, for the help: the line range
// (AskLineRange) and, before a file is replaced, the overwrite question.
inline constexpr std::array<std::string_view, 2> kAnswerHelp = {
    "T and P: S or Enter this section, W the whole book, C this page",
    "A file that exists: Y or Enter overwrites it, N or Esc does not",
};

}  // namespace quire::prompts
