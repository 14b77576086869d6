// The one wildcard of scope patterns: `*` stands for any run of characters
// (including none); every other character is literal. Names that are
// case-insensitive (schemes, hosts) fold ASCII letters; file paths do not,
// since the file systems here tell "Data" from "data".
#pragma once

#include <string_view>

namespace fw {

enum class LetterCase { Fold, Exact };

bool glob_match(std::string_view pattern, std::string_view text, LetterCase letters = LetterCase::Fold);

}  // namespace fw
