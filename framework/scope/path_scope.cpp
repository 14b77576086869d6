#include "framework/scope/path_scope.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>

#include "framework/scope/glob.h"

namespace fw {
namespace {

constexpr int kMaxLinks = 40;

std::vector<std::string> split(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::size_t count) {
  if (count == 0) return "/";
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += "/" + parts[i];
  return path;
}

bool match_parts(const std::vector<std::string>& pattern, const std::vector<std::string>& path, LetterCase letters) {
  // memo[i][j]: 0 unknown, 1 no, 2 yes for pattern[i..] against path[j..].
  const std::size_t columns = path.size() + 1;
  std::vector<char> memo((pattern.size() + 1) * columns, 0);
  auto match = [&](auto&& self, std::size_t i, std::size_t j) -> bool {
    char& seen = memo[i * columns + j];
    if (seen) return seen == 2;
    bool result;
    if (i == pattern.size()) {
      result = j == path.size();
    } else if (pattern[i] == "**") {
      result = self(self, i + 1, j) || (j < path.size() && path[j][0] != '.' && self(self, i, j + 1));
    } else if (j == path.size()) {
      result = false;
    } else if (path[j][0] == '.' && pattern[i][0] != '.') {
      result = false;
    } else {
      result = glob_match(pattern[i], path[j], letters) && self(self, i + 1, j + 1);
    }
    seen = result ? 2 : 1;
    return result;
  };
  return match(match, 0, 0);
}

}  // namespace

std::optional<std::string> normalize_absolute(std::string_view path) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> kept;
  for (auto& part : split(path)) {
    if (part == ".") continue;
    if (part == "..") return std::nullopt;
    kept.push_back(std::move(part));
  }
  return join(kept, kept.size());
}

std::optional<std::string> resolve_links(const std::string& normalized) {
  std::deque<std::string> pending;
  for (auto& part : split(normalized)) pending.push_back(std::move(part));
  std::vector<std::string> resolved;
  int links = 0;
  bool missing = false;  // once a component is missing, the rest is kept as written
  while (!pending.empty()) {
    std::string part = std::move(pending.front());
    pending.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.push_back(part);
    if (missing) continue;
    std::string candidate = join(resolved, resolved.size());
    struct stat info;
    if (lstat(candidate.c_str(), &info) != 0) {
      missing = true;
      continue;
    }
    if (!S_ISLNK(info.st_mode)) continue;
    if (++links > kMaxLinks) return std::nullopt;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
    ssize_t length = readlink(candidate.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    resolved.pop_back();
    if (!target.empty() && target[0] == '/') resolved.clear();
    auto target_parts = split(target);
    pending.insert(pending.begin(), target_parts.begin(), target_parts.end());
  }
  return join(resolved, resolved.size());
}

std::optional<CheckedPath> check_path(std::string_view path) {
  auto lexical = normalize_absolute(path);
  if (!lexical) return std::nullopt;
  auto resolved = resolve_links(*lexical);
  if (!resolved) return std::nullopt;
  return CheckedPath{std::move(*lexical), std::move(*resolved)};
}

PathScope::PathScope(const std::vector<base::Json>& entries) {
  for (const auto& entry : entries) {
    if (!entry.is_object()) continue;
    auto path = entry.find("path");
    if (path == entry.end() || !path->is_string()) continue;
    auto ignore_case = entry.find("ignoreCase");
    bool any_case = ignore_case != entry.end() && ignore_case->is_boolean() && ignore_case->get<bool>();
    add(path->get<std::string>(), any_case ? LetterCase::Fold : LetterCase::Exact);
  }
}

void PathScope::add(std::string_view pattern, LetterCase letters) {
  if (pattern.empty() || pattern[0] != '/') return;
  auto parts = split(pattern);
  for (const auto& part : parts)
    if (part == "." || part == "..") return;
  std::size_t fixed = 0;
  while (fixed < parts.size() && parts[fixed].find('*') == std::string::npos) ++fixed;
  patterns_.push_back({parts, letters});
  if (fixed == 0) return;
  auto base = resolve_links(join(parts, fixed));
  if (!base || *base == join(parts, fixed)) return;
  auto variant = split(*base);
  variant.insert(variant.end(), parts.begin() + static_cast<std::ptrdiff_t>(fixed), parts.end());
  patterns_.push_back({std::move(variant), letters});
}

bool PathScope::matches(const std::string& path) const {
  auto parts = split(path);
  for (const auto& pattern : patterns_)
    if (match_parts(pattern.parts, parts, pattern.letters)) return true;
  return false;
}

bool PathScope::allows(const CheckedPath& path) const { return matches(path.lexical) && matches(path.resolved); }

}  // namespace fw
