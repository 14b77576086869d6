#include "framework/plugins/updater/signed_release.h"

#include <charconv>
#include <optional>

namespace fw {
namespace {

std::optional<std::string_view> field(std::string_view comment, std::string_view key) {
  while (!comment.empty()) {
    auto end = comment.find('\t');
    std::string_view item = comment.substr(0, end);
    if (item.size() > key.size() && item.starts_with(key) && item[key.size()] == ':')
      return item.substr(key.size() + 1);
    if (end == std::string_view::npos) break;
    comment.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace

base::Result<SignedRelease> read_signed_release(std::string_view trusted_comment) {
  auto version = field(trusted_comment, "version");
  auto size = field(trusted_comment, "size");
  if (!version || !size) return base::Error{"the update's signature does not name its version and size"};
  SignedRelease release{std::string(*version), 0};
  auto [end, error] = std::from_chars(size->data(), size->data() + size->size(), release.size);
  if (error != std::errc() || end != size->data() + size->size())
    return base::Error{"the update's signature does not name its version and size"};
  return release;
}

std::string signed_release_comment(const std::string& file, const SignedRelease& release) {
  return "timestamp:0\tfile:" + file + "\tversion:" + release.version + "\tsize:" + std::to_string(release.size);
}

}  // namespace fw
