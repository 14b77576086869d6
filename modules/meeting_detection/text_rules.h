// Text operations the detection rules are defined by.
#pragma once

#include <string>
#include <string_view>

namespace meeting_detection {

// Full Unicode lower-case mapping of UTF-8 text.
std::string lowercased(std::string_view text);
bool contains(std::string_view text, std::string_view part);
bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
// Trims white space and line breaks (Unicode) at both ends.
std::string trim_space_and_newlines(std::string_view text);
// Trims white space only (space separators and tab) at both ends.
std::string trim_space(std::string_view text);

}  // namespace meeting_detection
