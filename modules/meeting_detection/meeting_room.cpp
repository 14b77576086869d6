#include "modules/meeting_detection/meeting_room.h"

#include <glib.h>

#include <string_view>
#include <vector>

#include "modules/meeting_detection/platforms.h"
#include "modules/meeting_detection/text_rules.h"

namespace meeting_detection {
namespace {

bool is_lower_letters(std::string_view text) {
  for (char ch : text)
    if (ch < 'a' || ch > 'z') return false;
  return true;
}

// "abc-defg-hij" and nothing around it.
bool is_meet_code(std::string_view code) {
  return code.size() == 12 && code[3] == '-' && code[8] == '-' && is_lower_letters(code.substr(0, 3)) &&
         is_lower_letters(code.substr(4, 4)) && is_lower_letters(code.substr(9, 3));
}

// The path that follows a pattern, up to the query or fragment, in its
// "/"-separated parts; a missing part reads as empty.
class PathAfter {
 public:
  explicit PathAfter(std::string_view rest) {
    rest = rest.substr(0, rest.find_first_of("?#"));
    for (size_t start = 0;;) {
      const size_t end = rest.find('/', start);
      parts_.emplace_back(rest.substr(start, end == std::string_view::npos ? end : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  std::string operator[](size_t at) const { return at < parts_.size() ? parts_[at] : std::string(); }

 private:
  std::vector<std::string> parts_;
};

std::string unescaped(const std::string& text) {
  g_autofree gchar* plain = g_uri_unescape_string(text.c_str(), nullptr);
  return plain ? std::string(plain) : text;
}

// The host in front of a pattern that begins with "." (a Webex site).
std::string site_before(std::string_view url, size_t pattern_at) {
  const size_t scheme = url.find("://");
  const size_t host = scheme == std::string_view::npos || scheme > pattern_at ? 0 : scheme + 3;
  return std::string(url.substr(host, pattern_at - host));
}

std::optional<MeetingRoom> room_after(const std::string& platform, std::string_view pattern, std::string_view url,
                                      size_t at) {
  const PathAfter path(url.substr(at + pattern.size()));
  if (platform == "zoom") {
    if (pattern == "zoom.us/my/") return MeetingRoom{"my/" + path[0], true};
    // The web client joins at /wc/join/<id> and goes on at /wc/<id>/start.
    if (pattern == "zoom.us/wc/") return MeetingRoom{path[0] == "join" ? path[1] : path[0]};
    return MeetingRoom{path[0]};
  }
  if (platform == "teams") {
    // /l/meetup-join/<thread>/...: the pattern ends inside the first part.
    if (pattern == "teams.microsoft.com/l/meetup") return MeetingRoom{unescaped(path[1])};
    return MeetingRoom{path[0]};
  }
  // A site's personal room, whether its link says meet or join.
  if (platform == "webex") return MeetingRoom{site_before(url, at) + "/" + path[0]};
  if (platform == "slack") return MeetingRoom{path[0] + "/" + path[1]};
  if (platform == "facetime") return MeetingRoom{};
  return std::nullopt;
}

std::optional<MeetingRoom> meet_room(std::string_view url) {
  const std::string_view host = kGoogleMeetHost;
  const size_t at = url.find(host);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view code = url.substr(at + host.size());
  code = code.substr(0, code.find_first_of("?#"));
  if (is_meet_code(code)) return MeetingRoom{std::string(code)};
  if (starts_with(code, "lookup/")) return MeetingRoom{std::string(code), true};
  return std::nullopt;
}

}  // namespace

std::optional<MeetingRoom> meeting_room(const std::string& platform, const std::string& url) {
  const std::string u = lowercased(url);
  if (platform == "google_meet") return meet_room(u);
  for (const auto& row : meeting_platforms()) {
    if (row.id != platform) continue;
    for (const auto& pattern : row.url_patterns)
      if (const size_t at = u.find(pattern); at != std::string::npos) return room_after(platform, pattern, u, at);
  }
  return std::nullopt;
}

}  // namespace meeting_detection
