#include "framework/scope/path_grants.h"

namespace fw {
namespace {
bool covers(const std::string& base, bool recursive, const std::string& path) {
  if (path == base) return true;
  if (!recursive) return false;
  if (base == "/") return true;
  return path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/';
}
}  // namespace

void PathGrants::grant(const std::string& window_label, const std::string& path, bool recursive) {
  auto checked = check_path(path);
  if (!checked) return;
  std::lock_guard lock(mutex_);
  grants_[window_label].push_back(Grant{std::move(*checked), recursive});
}

bool PathGrants::allows(const std::string& window_label, const CheckedPath& path) const {
  std::lock_guard lock(mutex_);
  auto it = grants_.find(window_label);
  if (it == grants_.end()) return false;
  for (const auto& grant : it->second) {
    // As with scopes, the path as given and where it leads must both be granted.
    bool given = covers(grant.path.lexical, grant.recursive, path.lexical) ||
                 covers(grant.path.resolved, grant.recursive, path.lexical);
    if (given && covers(grant.path.resolved, grant.recursive, path.resolved)) return true;
  }
  return false;
}

void PathGrants::forget(const std::string& window_label) {
  std::lock_guard lock(mutex_);
  grants_.erase(window_label);
}

}  // namespace fw
