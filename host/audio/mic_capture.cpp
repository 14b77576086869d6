#include "host/audio/mic_capture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "host/audio/audio_events.h"
#include "host/audio/sample_convert.h"

namespace host::audio {
namespace {

constexpr std::string_view kNamePrefix = "macos_mic_name:";
constexpr std::string_view kLegacyPrefix = "macos_mic_";

struct Choice {
  os::InputDevice device;
  bool used_fallback = false;
};

// Digits with one optional leading "+", at least one digit, within 64 bits.
std::optional<std::uint64_t> parse_index(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Without a default input: no microphone, or no sound server to ask.
base::Error no_default_input(os::AudioSystem& system) {
  if (!system.server_running()) return base::Error{"The sound system is not running"};
  return base::Error{"No microphone device available"};
}

base::Result<Choice> fallback(os::AudioSystem& system) {
  auto device = system.default_input_device();
  if (!device) return no_default_input(system);
  return Choice{std::move(*device), true};
}

base::Result<Choice> choose_device(os::AudioSystem& system, const std::optional<std::string>& id,
                                   const std::vector<os::InputDevice>& devices, const std::vector<std::string>& names) {
  if (!id) {
    base::log_out("[MicCapture] No device ID specified, using default input device");
    auto device = system.default_input_device();
    if (!device) return no_default_input(system);
    return Choice{std::move(*device), false};
  }
  const std::string& wanted_id = *id;
  if (wanted_id.size() >= kNamePrefix.size() && wanted_id.starts_with(kNamePrefix)) {
    std::string wanted = wanted_id.substr(kNamePrefix.size());
    for (const auto& device : devices) {
      if (device.name && *device.name == wanted) {
        base::log_out("[MicCapture] Found device by name: '" + wanted + "'");
        return Choice{device, false};
      }
    }
    base::log_err("[MicCapture] ⚠️ Device '" + wanted + "' not found! Available: " + debug_list(names) +
                  ". Falling back to default.");
    return fallback(system);
  }
  if (wanted_id.size() >= kLegacyPrefix.size() && wanted_id.starts_with(kLegacyPrefix)) {
    auto index = parse_index(std::string_view(wanted_id).substr(kLegacyPrefix.size()));
    if (index && *index < devices.size()) {
      const auto& device = devices[*index];
      base::log_out("[MicCapture] Found device by legacy index " + std::to_string(*index) + ": '" +
                    device.name.value_or("") + "'");
      return Choice{device, false};
    }
    base::log_err("[MicCapture] ⚠️ Legacy device ID '" + wanted_id + "' not found (index out of range, " +
                  std::to_string(devices.size()) + " devices available). Falling back to default.");
    return fallback(system);
  }
  base::log_err("[MicCapture] ⚠️ Unknown device ID format: '" + wanted_id + "'. Falling back to default.");
  return fallback(system);
}

// Formats the pipeline converts itself; any other is asked of the sound
// server as 32-bit float, which it converts to.
bool converted_here(os::SampleFormat format) {
  switch (format) {
    case os::SampleFormat::kFloat32:
    case os::SampleFormat::kInt16:
    case os::SampleFormat::kInt32:
    case os::SampleFormat::kUInt16:
      return true;
    default:
      return false;
  }
}

}  // namespace

base::Json to_json(const MicCaptureResult& result) {
  base::Json json;
  json["deviceName"] = result.device_name;
  json["usedFallback"] = result.used_fallback;
  return json;
}

std::string debug_text(const std::string& text) {
  static constexpr std::pair<char, const char*> kEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"},
                                                              {'\r', "\\r"}, {'\t', "\\t"},  {'\0', "\\0"}};
  std::string out = "\"";
  for (char c : text) {
    auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& e) { return e.first == c; });
    auto byte = static_cast<unsigned char>(c);
    if (escape != std::end(kEscapes)) {
      out += escape->second;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u{%x}", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string debug_list(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ", ";
    out += debug_text(texts[i]);
  }
  return out + "]";
}

void MicPipeline::on_data(const void* data, std::size_t bytes) {
  std::size_t size = sample_size(format_);
  std::size_t count = size ? bytes / size : 0;
  floats_.resize(count);
  convert_samples(format_, data, count, floats_.data());
  handle_mic_samples(floats_);
}

void MicPipeline::handle_mic_samples(std::span<const float> samples) {
  downmix(samples, channels_, mono_);
  resampler_.resample_to_16k(mono_, sample_rate_, resampled_);
  // The filter may hold a short first buffer back; there is nothing to send yet.
  if (resampled_.empty()) return;
  to_pcm16(resampled_, pcm_);
  events_.emit(kMicEvent, pcm_, kEventSampleRate);
}

base::Result<MicCaptureResult> start_mic_capture_device(MicStreamSlot& slot, AudioEventSink& events,
                                                        const std::optional<std::string>& device_id) {
  auto started = std::chrono::steady_clock::now();
  if (is_mic_capturing(slot)) {
    stop_mic_capture(slot);
    // The device needs a moment before it opens again cleanly.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  auto system = os::audio_system();
  auto devices = system->input_devices().value_or(std::vector<os::InputDevice>{});
  std::vector<std::string> names;
  for (const auto& device : devices)
    if (device.name) names.push_back(*device.name);
  base::log_out("[MicCapture] Available input devices: " + debug_list(names));

  auto choice = choose_device(*system, device_id, devices, names);
  if (!choice) return base::Error{choice.error()};
  const os::InputDevice& device = choice->device;
  bool used_fallback = choice->used_fallback;
  std::string name = device.name.value_or("unknown");
  if (used_fallback)
    base::log_err("[MicCapture] ⚠️ Using fallback device: '" + name + "' (requested: Some(" +
                  debug_text(device_id.value_or("")) + "))");

  auto config = system->default_input_config(device);
  if (!config) return base::Error{"Failed to get mic config for '" + name + "': " + config.error()};
  if (!converted_here(config->format)) config->format = os::SampleFormat::kFloat32;

  auto pipeline = std::make_shared<MicPipeline>(events, config->format, config->channels, config->sample_rate);
  auto stream = system->build_input_stream(
      device, config.value(), [pipeline](const void* data, std::size_t bytes) { pipeline->on_data(data, bytes); },
      [](const std::string& description) { base::log_err("[MicCapture] stream error: " + description); });
  if (!stream) return base::Error{"Failed to build stream: " + stream.error()};
  std::unique_ptr<os::InputStream> running = std::move(stream.value());
  running->on_connection_change([&events](bool capturing) {
    base::log_err(capturing ? "[MicCapture] Capture resumed: the sound server is back"
                            : "[MicCapture] Capture lost: the sound server went away");
    events.emit_connection(kMicSource, capturing);
  });
  running->on_device_change([&events](const std::optional<os::InputDevice>& now) {
    if (!now) {
      base::log_err("[MicCapture] microphone disconnected");
      events.emit_microphone_change(std::nullopt);
      return;
    }
    std::string now_name = now->name.value_or("unknown");
    base::log_out("[MicCapture] Microphone changed: recording from '" + now_name + "'");
    events.emit_microphone_change(now_name);
  });
  if (auto start = running->start(); !start) return base::Error{"Failed to start mic stream: " + start.error()};

  try {
    std::lock_guard lock(slot.mutex);
    slot.stream = std::move(running);
  } catch (const std::system_error&) {
    return base::Error{"Failed to lock mic stream"};
  }

  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  base::log_out("[MicCapture] Microphone capture started on '" + name + "' in " + std::to_string(elapsed.count()) +
                " ms" + (used_fallback ? " (FALLBACK)" : ""));
  return MicCaptureResult{name, used_fallback};
}

void stop_mic_capture(MicStreamSlot& slot) {
  std::lock_guard lock(slot.mutex);
  if (!slot.stream) return;
  slot.stream.reset();
  base::log_out("[MicCapture] Microphone capture stopped");
}

bool is_mic_capturing(MicStreamSlot& slot) {
  std::lock_guard lock(slot.mutex);
  return slot.stream != nullptr;
}

}  // namespace host::audio
