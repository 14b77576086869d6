#include "modules/meeting_detection/meeting_json.h"

#include <cstdio>

namespace meeting_detection {
namespace {

void appendString(std::string& out, const std::string& value) {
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

void appendMember(std::string& out, const char* name, const std::string& value) {
  if (out.size() > 1) out += ',';
  appendString(out, name);
  out += ':';
  appendString(out, value);
}

}  // namespace

std::string meetingJson(const DetectedMeeting& meeting) {
  std::string out = "{";
  appendMember(out, "platform", meeting.platform);
  if (meeting.title) appendMember(out, "title", *meeting.title);
  if (meeting.url) appendMember(out, "url", *meeting.url);
  if (meeting.bundleId) appendMember(out, "bundleId", *meeting.bundleId);
  appendMember(out, "source", meeting.source);
  out += '}';
  return out;
}

}  // namespace meeting_detection
