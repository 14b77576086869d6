// What export tests send: content as the interface encodes it (standard
// Base64), and bytes that do not compress, like audio.
#pragma once

#include <glib.h>

#include <cstddef>
#include <random>
#include <string>

namespace testing_support {

inline std::string encode(const std::string& bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

inline std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(random());
  return out;
}

}  // namespace testing_support
