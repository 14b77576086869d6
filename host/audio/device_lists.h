// The interface's questions about audio devices and sources.
#pragma once

#include <optional>
#include <string>

#include "base/json.h"

namespace host::audio {

// Whether a device name looks like a virtual device (our own capture device,
// loopback drivers, aggregates): those are never offered as microphones.
bool is_virtual_device(const std::string& name);

// [{id, name, isDefault}], virtual devices left out.
base::Json list_mic_devices();
// [{bundleId, name, processId}]: the one source that stands for all system audio.
base::Json list_audio_apps();
std::optional<std::string> get_default_output_device();

}  // namespace host::audio
