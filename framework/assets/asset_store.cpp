#include "framework/assets/asset_store.h"

#include <brotli/decode.h>
#include <glib.h>

#include "base/log.h"
#include "framework/assets/mime.h"

namespace fw {
namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::vector<unsigned char>> brotli_decompress(const unsigned char* data, std::size_t size,
                                                            std::size_t size_hint) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::vector<unsigned char> out;
  out.reserve(size_hint ? size_hint : size);
  unsigned char chunk[4096];
  std::size_t available_in = size;
  const uint8_t* next_in = data;
  BrotliDecoderResult result;
  do {
    std::size_t available_out = sizeof chunk;
    uint8_t* next_out = chunk;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - available_out));
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}
}  // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hex_value(text[i + 1]);
      int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  g_autofree gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  return valid;
}

AssetStore::AssetStore(const AssetTable& table) : table_(table) {
  index_.reserve(table.count);
  for (std::size_t i = 0; i < table.count; ++i) index_.emplace(table.entries[i].key, &table.entries[i]);
}

std::optional<std::vector<unsigned char>> AssetStore::get(std::string_view key) const {
  auto it = index_.find(key);
  if (it == index_.end()) return std::nullopt;
  const AssetEntry& entry = *it->second;
  return brotli_decompress(table_.blob + entry.offset, entry.size, entry.raw_size);
}

base::Result<AssetResponse> AssetStore::serve(std::string_view request_path) const {
  std::string_view path = request_path;
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode_lossy(path);
  std::string name = decoded.empty() ? "index.html" : (decoded[0] == '/' ? decoded.substr(1) : decoded);

  const std::string candidates[] = {name, name + ".html", name + "/index.html"};
  for (const auto& candidate : candidates) {
    std::string key = "/" + candidate;
    if (auto bytes = get(key)) {
      auto mime = mime_for(key, bytes->data(), bytes->size());
      return AssetResponse{std::move(*bytes), std::move(mime), std::move(key)};
    }
  }
  base::log_out("Asset `" + name + "` not found; fallback to index.html");
  if (auto bytes = get("/index.html")) return AssetResponse{std::move(*bytes), "text/html", "/index.html"};
  return base::Error{"asset not found: " + name};
}

}  // namespace fw
