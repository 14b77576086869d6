// The tap on one application's playback over libpulse: each of its sink
// inputs is recorded through a monitor stream of that sink input alone
// (the rest of the output stays out), and the streams are mixed to mono.
#pragma once

#include <memory>

#include "os/audio.h"
#include "os/linux/pulse_loop.h"

namespace os::pulse {

// The tap takes over the connection `loop`.
std::unique_ptr<SystemTap> make_application_tap(std::shared_ptr<PulseLoop> loop, const ApplicationMatch& match);

}  // namespace os::pulse
