#include "modules/meeting_detection/text_rules.h"

#include <glib.h>

namespace meeting_detection {
namespace {

bool is_space(gunichar ch) { return ch == '\t' || g_unichar_type(ch) == G_UNICODE_SPACE_SEPARATOR; }

bool is_space_or_newline(gunichar ch) {
  return is_space(ch) || (ch >= 0x0A && ch <= 0x0D) || ch == 0x85 || ch == 0x2028 || ch == 0x2029;
}

template <typename Pred>
std::string trimmed(std::string_view text, Pred drop) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // Text that is not valid UTF-8 is trimmed byte by byte as ASCII would be.
  if (!g_utf8_validate(begin, static_cast<gssize>(text.size()), nullptr)) {
    while (begin < end && *begin >= 0 && drop(static_cast<gunichar>(*begin))) ++begin;
    while (end > begin && end[-1] >= 0 && drop(static_cast<gunichar>(end[-1]))) --end;
    return std::string(begin, end);
  }
  while (begin < end && drop(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
  while (end > begin) {
    const char* last = g_utf8_find_prev_char(begin, end);
    if (!last || !drop(g_utf8_get_char(last))) break;
    end = last;
  }
  return std::string(begin, end);
}

}  // namespace

std::string lowercased(std::string_view text) {
  // ASCII maps to ASCII under the full mapping too; only other text needs GLib.
  bool ascii = true;
  for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  if (ascii) {
    std::string out(text);
    for (char& ch : out)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
  }
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    g_autofree gchar* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
    return lower;
  }
  g_autofree gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  g_autofree gchar* lower = g_utf8_strdown(valid, -1);
  return lower;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string trim_space_and_newlines(std::string_view text) { return trimmed(text, is_space_or_newline); }

std::string trim_space(std::string_view text) { return trimmed(text, is_space); }

}  // namespace meeting_detection
