// Path scopes: allow lists of path patterns that a plugin checks every path
// argument against.
//
// A path is checked in two forms: as given (normalised, with no ".", ".."
// or repeated "/"), and with every symbolic link on it resolved. Both must
// match, so a link inside the scope cannot lead out of it, and a link
// outside cannot be acted on because its target is inside.
//
// Pattern dialect: `*` matches a run of characters inside one component and
// `**` any number of whole components; letters match with their case (the
// file systems here are case-sensitive); a name that begins with a dot is
// matched only by a pattern component that writes the dot. Patterns that
// are not absolute never match (entries for drive letters of other systems
// stay inert here). An entry with "ignoreCase": true matches letters in any
// case: for names the system does not choose, such as a removable volume's.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "framework/scope/glob.h"

namespace fw {

struct CheckedPath {
  std::string lexical;   // normalised as given
  std::string resolved;  // every link of the existing part followed
};

// "/a//b/./c" -> "/a/b/c". Empty for a relative path, a NUL byte or any ".." component.
std::optional<std::string> normalize_absolute(std::string_view path);

// Follows every symbolic link of a normalised path, dangling ones included;
// the part that does not exist is kept as written. Empty on a link loop.
std::optional<std::string> resolve_links(const std::string& normalized);

// Both forms of path, or empty when it can never be admitted.
std::optional<CheckedPath> check_path(std::string_view path);

class PathScope {
 public:
  PathScope() = default;
  // Objects {"path": pattern} or {"path": pattern, "ignoreCase": true};
  // entries of other kinds are skipped.
  explicit PathScope(const std::vector<base::Json>& entries);
  void add(std::string_view pattern, LetterCase letters = LetterCase::Exact);

  bool allows(const CheckedPath& path) const;
  bool empty() const { return patterns_.empty(); }

 private:
  bool matches(const std::string& path) const;
  struct Pattern {
    std::vector<std::string> parts;
    LetterCase letters;
  };
  // Each pattern in its written form, plus a form with its fixed leading
  // folders resolved, so that a base folder reached through a link still
  // covers the files below it.
  std::vector<Pattern> patterns_;
};

}  // namespace fw
