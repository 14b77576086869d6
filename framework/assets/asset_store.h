// Serves the built-in web assets. Nothing is cached: every request
// decompresses its file, so memory holds only the compressed store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"
#include "framework/assets/asset_table.h"

namespace fw {

struct AssetResponse {
  std::vector<unsigned char> bytes;
  std::string mime;
  std::string key;  // the key that was found, e.g. "/index.html"
};

class AssetStore {
 public:
  explicit AssetStore(const AssetTable& table);

  // The decompressed bytes of one key, or nothing.
  std::optional<std::vector<unsigned char>> get(std::string_view key) const;
  // The request-path rules: trailing "/", percent-decoding, the ".html" and
  // "/index.html" retries, and the fallback to index.html with its log line.
  base::Result<AssetResponse> serve(std::string_view request_path) const;
  std::size_t size() const { return index_.size(); }

 private:
  const AssetTable& table_;
  std::unordered_map<std::string_view, const AssetEntry*> index_;
};

// Percent-decodes text; invalid UTF-8 in the result becomes U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace fw
