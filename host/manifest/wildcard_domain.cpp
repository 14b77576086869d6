#include "host/manifest/wildcard_domain.h"

#include <libpsl.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace host {
namespace {

std::string lower(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// The list's rules as names ("*." and "!" taken off), read once. Empty when the list
// cannot be read, which check_wildcard_domain refuses to guess about.
const std::vector<std::string>& suffix_rules() {
  static const std::vector<std::string> rules = [] {
    std::vector<std::string> names;
    const char* file = psl_builtin_filename();
    std::ifstream in(file ? file : "");
    std::string line;
    while (std::getline(in, line)) {
      auto end = line.find_first_of(" \t\r");
      std::string rule = line.substr(0, end);
      if (rule.empty() || rule.rfind("//", 0) == 0) continue;
      if (rule[0] == '!') rule.erase(0, 1);
      if (rule.rfind("*.", 0) == 0) rule.erase(0, 2);
      names.push_back(lower(rule));
    }
    return names;
  }();
  return rules;
}

}  // namespace

base::Result<void> check_wildcard_domain(std::string_view domain) {
  const std::string name = lower(domain);
  const std::string quoted = "\"*." + name + "\"";
  const psl_ctx_t* list = psl_builtin();
  if (!list) return base::make_error(quoted + " cannot be checked: no public suffix list");
  if (psl_is_public_suffix2(list, name.c_str(), PSL_TYPE_ANY) || !psl_registrable_domain(list, name.c_str())) {
    return base::make_error(quoted + " allows every name under a public suffix");
  }
  const auto& rules = suffix_rules();
  if (rules.empty()) return base::make_error(quoted + " cannot be checked: the public suffix list is not readable");
  const std::string below = "." + name;
  for (const auto& rule : rules) {
    if (rule.size() > below.size() && rule.compare(rule.size() - below.size(), below.size(), below) == 0) {
      return base::make_error(quoted + " allows names under the public suffix " + rule);
    }
  }
  return {};
}

}  // namespace host
