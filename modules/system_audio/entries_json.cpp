#include "modules/system_audio/entries_json.h"

#include <cstring>

#include "base/json.h"

namespace system_audio {

std::string audio_app_json(const AudioApp& app) {
  base::OrderedJson json;
  json["bundleId"] = app.bundleId;
  json["name"] = app.name;
  json["processId"] = app.processId;
  return base::dump_json(json);
}

std::string mic_device_json(const MicDevice& device) {
  base::OrderedJson json;
  json["id"] = device.id;
  json["name"] = device.name;
  json["isDefault"] = device.isDefault;
  return base::dump_json(json);
}

char* copy_for_caller(const std::string& text) { return strdup(text.c_str()); }

}  // namespace system_audio
