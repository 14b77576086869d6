// The one wildcard of scope patterns: `*` stands for any run of characters
// (including none). Letters compare without regard to ASCII case; every
// other character is literal.
#pragma once

#include <string_view>

namespace fw {

bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace fw
