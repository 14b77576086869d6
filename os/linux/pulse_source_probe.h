// Whether this application may record from the sound server's default
// source: the closest thing Linux has to a microphone permission.
#pragma once

#include <chrono>

namespace os::linux_audio {

enum class SourceProbe {
  Opened,       // a recording stream opened
  Refused,      // the server refused this application access
  Unavailable,  // no server, no source, or no answer in time: nothing refused
};

// Never spawns a server; gives up (Unavailable) after limit.
SourceProbe probe_default_source(std::chrono::milliseconds limit);

}  // namespace os::linux_audio
