#include "host/audio/audio_system.h"

#include <mutex>

namespace host::audio {
namespace {
std::mutex system_mutex;
std::shared_ptr<os::AudioSystem> installed;  // guarded by system_mutex
}  // namespace

std::shared_ptr<os::AudioSystem> audio_system() {
  std::lock_guard lock(system_mutex);
  if (!installed) installed = os::make_pulse_audio_system();
  return installed;
}

void use_audio_system(std::shared_ptr<os::AudioSystem> system) {
  std::lock_guard lock(system_mutex);
  installed = std::move(system);
}

}  // namespace host::audio
