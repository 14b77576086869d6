#include "host/files/file_names.h"

#include <vector>

namespace host {
namespace {

// One code point of valid UTF-8 text and where it lies.
struct CodePoint {
  char32_t value;
  std::size_t offset;
  std::size_t size;
};

std::vector<CodePoint> code_points(std::string_view text) {
  std::vector<CodePoint> points;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + size > text.size()) size = text.size() - i;
    char32_t value = size == 1 ? lead : size == 2 ? lead & 0x1F : size == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < size; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back({value, i, size});
    i += size;
  }
  return points;
}

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// The Unicode White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string trim_white_space(std::string_view text) {
  auto points = code_points(text);
  std::size_t first = 0, last = points.size();
  while (first < last && is_white_space(points[first].value)) ++first;
  while (last > first && is_white_space(points[last - 1].value)) --last;
  if (first == last) return {};
  std::size_t begin = points[first].offset;
  std::size_t end = points[last - 1].offset + points[last - 1].size;
  return std::string(text.substr(begin, end - begin));
}

std::string halve_double_spaces(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

constexpr const char* kAttachmentName = "attachment.pdf";

// The stem of name with tag after it and the extension (the last ".xyz" of
// up to 16 bytes) kept whole, the stem cut on a character boundary so the
// whole takes at most max_bytes.
std::string numbered_stem(std::string_view name, std::string_view tag, std::size_t max_bytes) {
  constexpr std::size_t kMaxExtensionBytes = 16;
  auto dot = name.rfind('.');
  std::string_view extension;
  if (dot != std::string_view::npos && dot > 0 && name.size() - dot <= kMaxExtensionBytes) extension = name.substr(dot);
  std::string_view stem = name.substr(0, name.size() - extension.size());
  std::size_t kept = extension.size() + tag.size();
  std::size_t room = max_bytes > kept ? max_bytes - kept : 0;
  // Whole characters only: stop before the first one that would not fit.
  std::size_t end = 0;
  for (const auto& point : code_points(stem)) {
    if (point.offset + point.size > room) break;
    end = point.offset + point.size;
  }
  std::string cut = end == stem.size() ? std::string(stem) : trim_white_space(std::string(stem.substr(0, end)));
  return cut + std::string(tag) + std::string(extension);
}

}  // namespace

std::string sanitize_component(std::string_view text, std::string_view fallback) {
  std::string replaced;
  replaced.reserve(text.size());
  for (const auto& point : code_points(text)) {
    if (is_control(point.value))
      replaced += ' ';
    else if (point.value == '/' || point.value == '\\')
      replaced += '-';
    else
      replaced.append(text.substr(point.offset, point.size));
  }
  std::string result = trim_white_space(halve_double_spaces(trim_white_space(replaced)));
  return result.empty() ? std::string(fallback) : shorten_file_name(result);
}

std::string shorten_file_name(std::string_view name, std::size_t max_bytes) {
  if (name.size() <= max_bytes) return std::string(name);
  return numbered_stem(name, "", max_bytes);
}

std::string numbered_file_name(std::string_view name, int n, std::size_t max_bytes) {
  return numbered_stem(name, " (" + std::to_string(n) + ")", max_bytes);
}

ArchiveEntryName clean_archive_entry_name(std::string_view filename) {
  std::string path(filename);
  for (char& c : path)
    if (c == '\\') c = '/';
  auto points = code_points(path);
  if (!points.empty() && (points[0].value == '/' || (points.size() > 1 && points[1].value == ':')))
    return {kAttachmentName};

  ArchiveEntryName result;
  std::string& name = result.name;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string piece;
    std::string_view raw = std::string_view(path).substr(start, end - start);
    for (const auto& point : code_points(raw))
      if (!is_control(point.value)) piece.append(raw.substr(point.offset, point.size));
    piece = trim_white_space(piece);
    if (!piece.empty() && piece != "." && piece != "..") {
      if (piece.size() > kMaxFileNameBytes) {
        piece = shorten_file_name(piece);
        result.shortened = true;
      }
      if (!name.empty()) name += '/';
      name += piece;
    }
    start = end + 1;
  }
  if (name.empty()) name = kAttachmentName;
  return result;
}

}  // namespace host
