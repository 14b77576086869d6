// What both capture paths share on their way to the interface: 16-bit PCM,
// the event payload and the sink that events go through.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/json.h"
#include "contract/host_events.h"

namespace fw {
class App;
}

namespace host::audio {

inline constexpr std::uint32_t kEventSampleRate = 16000;
inline constexpr const char* kMicEvent = event::mic_audio_data;
inline constexpr const char* kSystemEvent = event::system_audio_data;
// A capture stopped because the sound server went away, and the same capture
// recording again once the server is back: {source: "microphone" | "system"}.
inline constexpr const char* kCaptureLostEvent = event::audio_capture_lost;
inline constexpr const char* kCaptureRestoredEvent = event::audio_capture_restored;
inline constexpr const char* kMicSource = "microphone";
inline constexpr const char* kSystemSource = "system";
// The microphone went away and no other took its place: {source, reason} on
// the lost event. A capture that goes over to another microphone names it:
// {source, deviceName} on the restored event.
inline constexpr const char* kMicDisconnected = "microphone-disconnected";

// Where audio events go: an application, or none (then audio is dropped).
// The lock is held across encoding and emitting, so the two sources never
// interleave inside one emission and a clear waits for one in progress.
// Capture threads emit; commands point and clear.
class AudioEventSink {
 public:
  void point_at(fw::App* app);
  void clear() { point_at(nullptr); }
  // Sends the payload to every window; without an application the audio is
  // discarded. Never blocks on the interface: emit only posts.
  void emit(const char* event, std::span<const std::uint8_t> pcm, std::uint32_t sample_rate);
  // The capture of source was lost (running false) or runs again (true).
  void emit_connection(const char* source, bool running);
  // The microphone went away with none in its place (nothing), or the
  // capture records another one (its name).
  void emit_microphone_change(const std::optional<std::string>& device_name);

 private:
  std::mutex mutex_;
  fw::App* app_ = nullptr;  // guarded by mutex_
};

// Clamps to [-1, 1], scales by 32767, truncates toward zero (NaN gives 0) and
// appends each value little-endian to out (which is cleared first).
void to_pcm16(std::span<const float> samples, std::vector<std::uint8_t>& out);

// {data: standard base64 of pcm, length: its byte count, sample_rate}, in this order.
base::Json audio_payload(std::span<const std::uint8_t> pcm, std::uint32_t sample_rate);

}  // namespace host::audio
