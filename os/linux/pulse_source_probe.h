// Whether a recording stream can be opened on the sound server's default
// source: the closest thing Linux has to a microphone permission.
#pragma once

#include <chrono>

namespace os::linux_audio {

// Never spawns a server; gives up (false) after limit.
bool can_open_default_source(std::chrono::milliseconds limit);

}  // namespace os::linux_audio
