#include "host/meeting/detected_meeting.h"

#include <set>

namespace host::meeting {
namespace {

using nlohmann::json;

// Parses text, refusing an object that names one member twice (the
// library would keep the last one silently) and anything after the value
// but JSON white space.
std::optional<json> parse_strict(std::string_view text) {
  std::vector<std::set<std::string>> keys_per_object;
  bool duplicate = false;
  json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        keys_per_object.emplace_back();
        break;
      case json::parse_event_t::object_end:
        keys_per_object.pop_back();
        break;
      case json::parse_event_t::key:
        if (!keys_per_object.back().insert(parsed.get<std::string>()).second) duplicate = true;
        break;
      default:
        break;
    }
    return true;
  };
  json value = json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  if (value.is_discarded() || duplicate) return std::nullopt;
  return value;
}

bool read_required(const json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool read_optional(const json* value, std::optional<std::string>& out) {
  if (!value || value->is_null()) return true;
  if (!value->is_string()) return false;
  out = value->get<std::string>();
  return true;
}

base::Json text_or_null(const std::optional<std::string>& text) {
  return text ? base::Json(*text) : base::Json(nullptr);
}

}  // namespace

std::optional<DetectedMeeting> read_detected_meeting(std::string_view text) {
  auto parsed = parse_strict(text);
  if (!parsed) return std::nullopt;
  const json& value = *parsed;
  const json *platform = nullptr, *title = nullptr, *url = nullptr, *bundle_id = nullptr, *source = nullptr;
  if (value.is_object()) {
    auto member = [&](const char* key) -> const json* {
      auto found = value.find(key);
      return found == value.end() ? nullptr : &*found;
    };
    platform = member("platform");
    title = member("title");
    url = member("url");
    bundle_id = member("bundleId");
    source = member("source");
  } else if (value.is_array() && value.size() == 5) {
    platform = &value[0];
    title = &value[1];
    url = &value[2];
    bundle_id = &value[3];
    source = &value[4];
  } else {
    return std::nullopt;
  }
  DetectedMeeting meeting;
  if (!platform || !read_required(*platform, meeting.platform)) return std::nullopt;
  if (!source || !read_required(*source, meeting.source)) return std::nullopt;
  if (!read_optional(title, meeting.title) || !read_optional(url, meeting.url) ||
      !read_optional(bundle_id, meeting.bundleId))
    return std::nullopt;
  return meeting;
}

base::Json detected_meeting_json(const DetectedMeeting& meeting) {
  base::Json out = base::Json::object();
  out["platform"] = meeting.platform;
  out["title"] = text_or_null(meeting.title);
  out["url"] = text_or_null(meeting.url);
  out["bundleId"] = text_or_null(meeting.bundleId);
  out["source"] = meeting.source;
  return out;
}

std::optional<std::vector<std::string>> read_string_array(std::string_view text) {
  auto parsed = parse_strict(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<std::string> items;
  for (const auto& item : *parsed) {
    if (!item.is_string()) return std::nullopt;
    items.push_back(item.get<std::string>());
  }
  return items;
}

}  // namespace host::meeting
