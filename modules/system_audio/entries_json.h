// The JSON texts that the list entries return: one compact object each,
// members in a fixed order, strings escaped as JSON requires and otherwise
// written as UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace system_audio {

struct AudioApp {
  std::string bundleId;
  std::string name;
  std::int32_t processId = 0;
};

struct MicDevice {
  std::string id;
  std::string name;
  bool isDefault = false;
};

std::string audio_app_json(const AudioApp& app);
std::string mic_device_json(const MicDevice& device);

// A malloc'd copy for a C caller, who frees it; null when out of memory.
char* copy_for_caller(const std::string& text);

}  // namespace system_audio
