// The shape of the built-in asset store that the build generates: one blob of
// Brotli streams and a sorted index of keys into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fw {

struct AssetEntry {
  std::string_view key;    // "/index.html"
  std::uint64_t offset;    // into AssetTable::blob
  std::uint64_t size;      // compressed bytes
  std::uint64_t raw_size;  // bytes once decompressed
};

struct AssetTable {
  const AssetEntry* entries;
  std::size_t count;
  const unsigned char* blob;
};

}  // namespace fw
