// The audio system the capture code talks to: the machine's sound server,
// unless a test or tool installs another before capture starts.
#pragma once

#include <memory>

#include "os/audio.h"

namespace host::audio {

std::shared_ptr<os::AudioSystem> audio_system();
void use_audio_system(std::shared_ptr<os::AudioSystem> system);

}  // namespace host::audio
