#include "framework/bridge/untrusted_json.h"

namespace fw {

bool nests_deeper_than(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

base::Json parse_untrusted_json(std::string_view text) {
  if (nests_deeper_than(text)) return base::Json(base::Json::value_t::discarded);
  return base::Json::parse(text, nullptr, false);
}

}  // namespace fw
