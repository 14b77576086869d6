// The C entries of system-audio capture and the application list. Each
// start hands the capture a forwarder that reads the callback slot at every
// buffer, so a stop that clears the slot ends delivery at once, even while
// the stop itself is still under way.
#include <atomic>
#include <memory>
#include <string>

#include "modules/system_audio/callback_slot.h"
#include "modules/system_audio/operation_queue.h"
#include "modules/system_audio/sa_log.h"
#include "modules/system_audio/snapshot_list.h"
#include "modules/system_audio/system_audio.h"
#include "modules/system_audio/system_audio_capture.h"

using system_audio::SystemAudioCapture;

namespace {

system_audio::CallbackSlot<AudioDataCallback> globalAudioCallback;
system_audio::SnapshotList<system_audio::AudioApp> cachedAppList;

void forward(const std::uint8_t* bytes, std::int32_t byte_count, std::int32_t sampleRate) {
  globalAudioCallback.call(bytes, byte_count, sampleRate);
}

// A start that finished after its entry gave up is undone at once: its
// caller was told 0.
void undo_late_start(const bool& started) {
  if (!started) return;
  system_audio::log("[SystemAudioCapture] Start finished after its caller stopped waiting, stopping it");
  SystemAudioCapture::shared().stopCapture();
}

// Runs a start with a forwarder that stays shut until the start is known to
// be on time, so a late start delivers nothing before it is undone.
int32_t start_and_wait(std::function<bool(system_audio::CaptureCallback)> start) {
  auto on_time = std::make_shared<std::atomic<bool>>(false);
  system_audio::CaptureCallback gated = [on_time](const std::uint8_t* bytes, std::int32_t byte_count,
                                                  std::int32_t sampleRate) {
    if (on_time->load()) forward(bytes, byte_count, sampleRate);
  };
  auto started = system_audio::run_and_wait<bool>(
      system_audio::waits().start, [start = std::move(start), gated] { return start(gated); }, undo_late_start,
      [on_time](const bool&) { on_time->store(true); });
  return started.value_or(false) ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t getAudioAppsCount(void) {
  system_audio::run_and_wait<bool>(system_audio::waits().list, [] {
    cachedAppList.replace(SystemAudioCapture::shared().listAudioApps());
    return true;
  });
  return static_cast<int32_t>(cachedAppList.get()->size());
}

char* getAudioAppAtIndex(int32_t index) {
  auto app = cachedAppList.at(index);
  return app ? system_audio::copy_for_caller(system_audio::audio_app_json(*app)) : nullptr;
}

int32_t startAudioCapture(const char* bundleId, AudioDataCallback callback) {
  if (!bundleId) {
    system_audio::log("[SystemAudioCapture] No bundle ID provided");
    return 0;
  }
  std::string id(bundleId);
  globalAudioCallback.set(callback);
  return start_and_wait([id](auto callback) { return SystemAudioCapture::shared().startCapture(id, callback); });
}

int32_t startAllAudioCapture(AudioDataCallback callback) {
  globalAudioCallback.set(callback);
  return start_and_wait([](auto callback) { return SystemAudioCapture::shared().startCaptureAllAudio(callback); });
}

void stopAudioCapture(void) {
  system_audio::run_and_wait<bool>(system_audio::waits().stop, [] {
    SystemAudioCapture::shared().stopCapture();
    return true;
  });
  globalAudioCallback.clear();
}

int32_t isCapturingAudio(void) { return SystemAudioCapture::shared().isCapturing() ? 1 : 0; }

}  // extern "C"
