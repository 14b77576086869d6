// Microphone capture: opens one input device at its own format, and turns
// every buffer into one "mic-audio-data" event of 16 kHz PCM.
//
// Threads: start, stop and the query run on the blocking pool (they wait on
// the sound server), one at a time per slot; the stream's callbacks run on
// the audio system's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "host/audio/audio_events.h"
#include "host/audio/resampler.h"
#include "os/audio.h"

namespace host::audio {

struct MicCaptureResult {
  std::string device_name;
  bool used_fallback = false;
};
// {deviceName, usedFallback}, in this order.
base::Json to_json(const MicCaptureResult& result);

// The running input stream, if any. Releasing it stops the callbacks.
struct MicStreamSlot {
  std::mutex mutex;
  std::unique_ptr<os::InputStream> stream;  // guarded by mutex
};

// Without an id, or with one that names no present device, the system's
// default input device is opened (the result says whether that was a fallback).
// Its buffers become events through events.
base::Result<MicCaptureResult> start_mic_capture_device(MicStreamSlot& slot, AudioEventSink& events,
                                                        const std::optional<std::string>& device_id);
void stop_mic_capture(MicStreamSlot& slot);
bool is_mic_capturing(MicStreamSlot& slot);

// One stream's path from raw buffers to events; its resampler keeps state
// from buffer to buffer. Used by one callback thread at a time.
class MicPipeline {
 public:
  MicPipeline(AudioEventSink& events, os::SampleFormat format, std::uint16_t channels, std::uint32_t sample_rate)
      : events_(events), format_(format), channels_(channels), sample_rate_(sample_rate) {}

  // A raw buffer in the stream's format.
  void on_data(const void* data, std::size_t bytes);
  // Interleaved float samples: down-mix, resample, convert and emit.
  void handle_mic_samples(std::span<const float> samples);

 private:
  AudioEventSink& events_;  // outlives the stream
  os::SampleFormat format_;
  std::uint16_t channels_;
  std::uint32_t sample_rate_;
  StreamResampler resampler_;
  std::vector<float> floats_, mono_, resampled_;
  std::vector<std::uint8_t> pcm_;
};

// How a text looks in a diagnostic line: in double quotes, with quotes,
// backslashes and control characters escaped as in a string literal.
std::string debug_text(const std::string& text);
std::string debug_list(const std::vector<std::string>& texts);

}  // namespace host::audio
