#include "framework/bridge/base64.h"

#include <array>
#include <cstdint>

namespace fw::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> make_table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& value : table) value = kInvalid;
  for (std::size_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kTable = make_table();

std::string symbol_error(const char* what, std::string_view text, std::size_t offset) {
  return std::string(what) + " " + std::to_string(static_cast<unsigned char>(text[offset])) + ", offset " +
         std::to_string(offset) + ".";
}

}  // namespace

std::string encode(std::string_view bytes) {
  std::string out;
  out.resize((bytes.size() + 2) / 3 * 4);
  std::size_t o = 0, i = 0;
  auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out[o++] = kAlphabet[(n >> 18) & 63];
    out[o++] = kAlphabet[(n >> 12) & 63];
    out[o++] = kAlphabet[(n >> 6) & 63];
    out[o++] = kAlphabet[n & 63];
  }
  if (std::size_t rest = bytes.size() - i) {
    std::uint32_t n = at(i) << 16;
    if (rest == 2) n |= at(i + 1) << 8;
    out[o++] = kAlphabet[(n >> 18) & 63];
    out[o++] = kAlphabet[(n >> 12) & 63];
    out[o++] = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out[o++] = '=';
  }
  return out;
}

base::Result<std::size_t> check(std::string_view text) {
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::size_t symbols = text.size() - padding;
  for (std::size_t i = 0; i < symbols; ++i)
    if (kTable[static_cast<unsigned char>(text[i])] == kInvalid)
      return base::Error{symbol_error("Invalid symbol", text, i)};
  if (text.size() % 4 != 0) return base::Error{"Invalid padding"};
  if (padding > 0) {
    // The bits of the last symbol that fall outside the decoded bytes must be zero.
    std::size_t last = symbols - 1;
    std::uint8_t value = kTable[static_cast<unsigned char>(text[last])];
    std::uint8_t unused = padding == 2 ? 0x0F : 0x03;
    if (value & unused) return base::Error{symbol_error("Invalid last symbol", text, last)};
  }
  return text.size() / 4 * 3 - padding;
}

base::Result<std::string> decode(std::string_view text) {
  auto size = check(text);
  if (!size) return base::Error{size.error()};
  std::string out(*size, '\0');
  auto* dest = reinterpret_cast<std::uint8_t*>(out.data());
  const auto* src = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t whole = *size / 3;
  for (std::size_t i = 0; i < whole; ++i, src += 4, dest += 3) {
    std::uint32_t bits = kTable[src[0]] << 18 | kTable[src[1]] << 12 | kTable[src[2]] << 6 | kTable[src[3]];
    dest[0] = bits >> 16;
    dest[1] = bits >> 8;
    dest[2] = bits;
  }
  std::size_t rest = *size % 3;
  if (rest > 0) {
    std::uint32_t bits = kTable[src[0]] << 18 | kTable[src[1]] << 12 | (rest == 2 ? kTable[src[2]] << 6 : 0);
    dest[0] = bits >> 16;
    if (rest == 2) dest[1] = bits >> 8;
  }
  return out;
}

}  // namespace fw::base64
