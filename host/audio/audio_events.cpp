#include "host/audio/audio_events.h"

#include <glib.h>

#include <cmath>

#include "framework/app/app.h"

namespace host::audio {

void AudioEventSink::point_at(fw::App* app) {
  std::lock_guard lock(mutex_);
  app_ = app;
}

void to_pcm16(std::span<const float> samples, std::vector<std::uint8_t>& out) {
  out.resize(samples.size() * 2);
  std::uint8_t* bytes = out.data();
  for (float sample : samples) {
    // Comparisons are false for NaN, which then reaches the cast guard below.
    if (sample < -1.0f) sample = -1.0f;
    if (sample > 1.0f) sample = 1.0f;
    float scaled = sample * 32767.0f;
    auto value = std::isnan(scaled) ? std::int16_t{0} : static_cast<std::int16_t>(scaled);
    auto word = static_cast<std::uint16_t>(value);
    *bytes++ = static_cast<std::uint8_t>(word & 0xff);
    *bytes++ = static_cast<std::uint8_t>(word >> 8);
  }
}

base::Json audio_payload(std::span<const std::uint8_t> pcm, std::uint32_t sample_rate) {
  g_autofree gchar* encoded = g_base64_encode(pcm.data(), pcm.size());
  base::Json payload;
  payload["data"] = std::string(encoded);
  payload["length"] = static_cast<std::int32_t>(pcm.size());
  payload["sample_rate"] = static_cast<std::int32_t>(sample_rate);
  return payload;
}

void AudioEventSink::emit(const char* event, std::span<const std::uint8_t> pcm, std::uint32_t sample_rate) {
  std::lock_guard lock(mutex_);
  if (!app_) return;
  app_->emit(event, audio_payload(pcm, sample_rate));
}

void AudioEventSink::emit_connection(const char* source, bool running) {
  std::lock_guard lock(mutex_);
  if (!app_) return;
  base::Json payload;
  payload["source"] = source;
  app_->emit(running ? kCaptureRestoredEvent : kCaptureLostEvent, payload);
}

void AudioEventSink::emit_microphone_change(const std::optional<std::string>& device_name) {
  std::lock_guard lock(mutex_);
  if (!app_) return;
  base::Json payload;
  payload["source"] = kMicSource;
  if (device_name)
    payload["deviceName"] = *device_name;
  else
    payload["reason"] = kMicDisconnected;
  app_->emit(device_name ? kCaptureRestoredEvent : kCaptureLostEvent, payload);
}

}  // namespace host::audio
