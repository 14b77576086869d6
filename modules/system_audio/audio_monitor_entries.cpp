// The C entries of the audio-activity monitor. The detection callback lives
// only inside the start's forwarder, in no slot.
#include <string>

#include "modules/system_audio/audio_monitor.h"
#include "modules/system_audio/operation_queue.h"
#include "modules/system_audio/sa_log.h"
#include "modules/system_audio/system_audio.h"

using system_audio::AudioMonitor;

extern "C" {

int32_t startAudioMonitoring(AudioDetectionCallback callback) {
  if (!callback) {
    system_audio::log("[AudioMonitor] No callback provided");
    return 0;
  }
  AudioMonitor::Detection forward = [callback](const std::string& bundleId, const std::string& name) {
    callback(bundleId.c_str(), name.c_str());
  };
  auto started = system_audio::run_and_wait<bool>(
      system_audio::waits().start, [forward] { return AudioMonitor::shared().startMonitoring(forward); });
  return started.value_or(false) ? 1 : 0;
}

void stopAudioMonitoring(void) {
  system_audio::run_and_wait<bool>(system_audio::waits().stop, [] {
    AudioMonitor::shared().stopMonitoring();
    return true;
  });
}

int32_t isMonitoringAudio(void) { return AudioMonitor::shared().isActivelyMonitoring() ? 1 : 0; }

}  // extern "C"
