#include "host/audio/device_lists.h"

#include <glib.h>

#include "base/log.h"
#include "os/audio.h"

namespace host::audio {
namespace {

constexpr const char* kVirtualMarkers[] = {"tolvekaudiotap", "tolvekaggregatedevice", "aggregate",    "blackhole",
                                           "loopback",       "soundflower",           "multi-output", "virtual"};

std::string lower(const std::string& text) {
  g_autofree gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  g_autofree gchar* lowered = g_utf8_strdown(valid, -1);
  return lowered;
}

}  // namespace

bool is_virtual_device(const std::string& name) {
  std::string lowered = lower(name);
  for (const char* marker : kVirtualMarkers)
    if (lowered.find(marker) != std::string::npos) return true;
  return false;
}

base::Json list_mic_devices() {
  auto system = os::audio_system();
  std::string default_name;
  if (auto device = system->default_input_device(); device && device->name) default_name = *device->name;

  base::Json list = base::Json::array();
  auto devices = system->input_devices();
  if (!devices) return list;
  for (const auto& device : *devices) {
    if (!device.name) continue;
    const std::string& name = *device.name;
    if (is_virtual_device(name)) {
      base::log_out("[MicCapture] Filtering virtual device from list: " + name);
      continue;
    }
    base::Json entry;
    entry["id"] = "macos_mic_name:" + name;
    entry["name"] = name;
    entry["isDefault"] = name == default_name;
    list.push_back(std::move(entry));
  }
  return list;
}

base::Json list_audio_apps() {
  base::Json app;
  app["bundleId"] = "__ALL_SYSTEM_AUDIO__";
  app["name"] = "All System Audio";
  app["processId"] = 0;
  return base::Json::array({app});
}

std::optional<std::string> get_default_output_device() { return os::audio_system()->default_output_device_name(); }

}  // namespace host::audio
