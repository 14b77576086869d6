#include "modules/meeting_detection/meeting_json.h"

#include <cstdio>

namespace meeting_detection {
namespace {

void append_string(std::string& out, const std::string& value) {
  out += '"';
  for (unsigned char ch : value) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (ch < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", ch);
          out += escape;
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
}

void append_member(std::string& out, const char* name, const std::string& value) {
  if (out.size() > 1) out += ',';
  append_string(out, name);
  out += ':';
  append_string(out, value);
}

}  // namespace

std::string meeting_json(const DetectedMeeting& meeting) {
  std::string out = "{";
  append_member(out, "platform", meeting.platform);
  if (meeting.title) append_member(out, "title", *meeting.title);
  if (meeting.url) append_member(out, "url", *meeting.url);
  if (meeting.bundle_id) append_member(out, "bundleId", *meeting.bundle_id);
  append_member(out, "source", meeting.source);
  out += '}';
  return out;
}

}  // namespace meeting_detection
