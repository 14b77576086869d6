#include "framework/plugins/path/posix_path.h"

namespace fw::posix_path {
namespace {

// Segments joined by "/", with "." dropped and ".." taking one back (kept
// at the front when the path is relative and may climb above its start).
std::string collapse(std::string_view path, bool allow_above_root) {
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (allow_above_root)
        kept.push_back(part);
      continue;
    }
    kept.push_back(part);
  }
  std::string out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  return out;
}

std::string_view last_part(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return {};
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  bool absolute = path[0] == '/';
  bool trailing = path.back() == '/';
  std::string out = collapse(path, !absolute);
  if (out.empty()) {
    if (absolute) return "/";
    return trailing ? "./" : ".";
  }
  if (trailing) out += '/';
  return absolute ? "/" + out : out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return joined.empty() ? "." : normalize(joined);
}

std::string resolve(const std::vector<std::string>& parts, const std::string& cwd) {
  std::string resolved;
  bool absolute = false;
  for (auto it = parts.rbegin(); it != parts.rend() && !absolute; ++it) {
    if (it->empty()) continue;
    resolved = resolved.empty() ? *it : *it + "/" + resolved;
    absolute = is_absolute(*it);
  }
  if (!absolute) resolved = resolved.empty() ? cwd : cwd + "/" + resolved;
  return "/" + collapse(resolved, false);
}

std::string dirname(std::string_view path) {
  if (path.empty()) return ".";
  bool root = path[0] == '/';
  std::size_t end = std::string_view::npos;
  bool matched_slash = true;
  for (std::size_t i = path.size() - 1; i >= 1; --i) {
    if (path[i] == '/') {
      if (!matched_slash) {
        end = i;
        break;
      }
    } else {
      matched_slash = false;
    }
  }
  if (end == std::string_view::npos) return root ? "/" : ".";
  if (root && end == 1) return "//";
  return std::string(path.substr(0, end));
}

std::string basename(std::string_view path, std::string_view ext) {
  std::string_view base = last_part(path);
  if (!ext.empty() && base.size() > ext.size() && base.substr(base.size() - ext.size()) == ext)
    base.remove_suffix(ext.size());
  return std::string(base);
}

std::string extname(std::string_view path) {
  std::string_view base = last_part(path);
  if (base == "..") return "";
  auto dot = base.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "";
  return std::string(base.substr(dot));
}

}  // namespace fw::posix_path
