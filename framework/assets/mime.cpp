#include "framework/assets/mime.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <utility>

namespace fw {
namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kByExtension{{
    {"html", "text/html"},        {"htm", "text/html"},
    {"js", "text/javascript"},    {"mjs", "text/javascript"},
    {"css", "text/css"},          {"json", "application/json"},
    {"map", "application/json"},  {"txt", "text/plain"},
    {"svg", "image/svg+xml"},     {"png", "image/png"},
    {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},         {"webp", "image/webp"},
    {"ico", "image/x-icon"},      {"avif", "image/avif"},
    {"woff", "font/woff"},        {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},          {"otf", "font/otf"},
    {"wasm", "application/wasm"}, {"riv", "application/octet-stream"},
    {"mp3", "audio/mpeg"},        {"wav", "audio/wav"},
    {"m4a", "audio/mp4"},         {"mp4", "video/mp4"},
    {"webm", "video/webm"},       {"pdf", "application/pdf"},
    {"xml", "application/xml"},   {"webmanifest", "application/manifest+json"},
}};
}  // namespace

std::string mime_for(std::string_view path, const unsigned char* data, std::size_t size) {
  auto slash = path.rfind('/');
  auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [e, mime] : kByExtension)
      if (e == ext) return std::string(mime);
  }
  if (data && size > 0) {
    gboolean uncertain = FALSE;
    g_autofree gchar* type = g_content_type_guess(nullptr, data, size, &uncertain);
    g_autofree gchar* mime = type ? g_content_type_get_mime_type(type) : nullptr;
    std::string result = (mime && !uncertain) ? mime : "";
    if (!result.empty()) return result;
  }
  return "application/octet-stream";
}

}  // namespace fw
