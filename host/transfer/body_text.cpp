#include "host/transfer/body_text.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace host {
namespace {

std::optional<std::string> charset_of(const std::optional<std::string>& content_type) {
  if (!content_type) return std::nullopt;
  std::string lower = *content_type;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto at = lower.find("charset=");
  if (at == std::string::npos) return std::nullopt;
  std::string value = lower.substr(at + 8);
  value = value.substr(0, value.find(';'));
  value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '"' || c == '\'' || c == ' '; }),
              value.end());
  if (value.empty()) return std::nullopt;
  return value;
}

// Converts with iconv, turning every undecodable sequence into U+FFFD.
std::optional<std::string> convert(const std::string& bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char buffer[4096];
  while (in_left > 0) {
    char* dest = buffer;
    std::size_t dest_left = sizeof buffer;
    std::size_t result = iconv(cd, &in, &in_left, &dest, &dest_left);
    out.append(buffer, sizeof buffer - dest_left);
    if (result == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or an incomplete sequence at the end: skip one byte.
      out += "\xEF\xBF\xBD";
      ++in;
      --in_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string decode_body_text(const std::string& body, const std::optional<std::string>& content_type) {
  auto starts_with = [&](const char* bom, std::size_t size) { return body.compare(0, size, bom, size) == 0; };
  std::string charset = "utf-8";
  std::string bytes = body;
  if (starts_with("\xEF\xBB\xBF", 3)) {
    bytes = body.substr(3);
  } else if (starts_with("\xFF\xFE", 2)) {
    charset = "utf-16le";
    bytes = body.substr(2);
  } else if (starts_with("\xFE\xFF", 2)) {
    charset = "utf-16be";
    bytes = body.substr(2);
  } else if (auto named = charset_of(content_type)) {
    charset = *named;
  }
  if (auto text = convert(bytes, charset)) return *text;
  return *convert(bytes, "utf-8");
}

}  // namespace host
