#include "modules/system_audio/microphone_capture.h"

#include <charconv>

#include "modules/system_audio/mic_converter.h"
#include "modules/system_audio/sa_log.h"
#include "os/audio.h"

namespace system_audio {
namespace {

constexpr std::uint32_t kTapBufferFrames = 4096;

// "macos_mic_73" → 73; nothing for any other shape.
std::optional<std::uint32_t> device_number(std::string id) {
  for (auto at = id.find(kMicIdPrefix); at != std::string::npos; at = id.find(kMicIdPrefix))
    id.erase(at, std::char_traits<char>::length(kMicIdPrefix));
  if (id.empty()) return std::nullopt;
  std::uint32_t number = 0;
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
  return number;
}

// 48000 → "48000.0": the shortest form that reads back, always with a fraction.
std::string rate_text(double rate) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, rate);
  std::string out(text, error == std::errc() ? end : text);
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::optional<os::InputDevice> choose_device(os::AudioSystem& system, const std::optional<std::string>& deviceId) {
  if (deviceId) {
    if (auto number = device_number(*deviceId)) {
      for (auto& device : system.input_devices().value_or(std::vector<os::InputDevice>{}))
        if (device.index == number) {
          log("[MicrophoneCapture] Device selection requested: " + *deviceId);
          return device;
        }
      log("[MicrophoneCapture] Device selection requested: " + *deviceId + ", using default for now");
    }
  }
  return system.default_input_device();
}

}  // namespace

// One running capture. The stream goes first: its destructor waits for a
// buffer in flight, which uses the converter and the callback.
struct MicrophoneCapture::Session {
  std::unique_ptr<MicConverter> converter;
  CaptureCallback callback;
  std::uint32_t channels = 1;
  std::unique_ptr<os::InputStream> stream;

  ~Session() { stream.reset(); }

  void on_buffer(const void* data, std::size_t bytes) {
    if (!callback) return;
    std::span<const float> samples(static_cast<const float*>(data), bytes / sizeof(float));
    auto converted = converter->convert(samples.first(samples.size() / channels * channels));
    if (!converted) {
      log("[MicrophoneCapture] Conversion error: " + converted.error());
      return;
    }
    callback(reinterpret_cast<const std::uint8_t*>(converted->data()), static_cast<std::int32_t>(converted->size() * 2),
             kMicTargetRate);
  }
};

MicrophoneCapture::MicrophoneCapture() = default;
MicrophoneCapture::~MicrophoneCapture() = default;

MicrophoneCapture& MicrophoneCapture::shared() {
  // Never destroyed: a capture may still run while the process exits.
  static auto* instance = new MicrophoneCapture();
  return *instance;
}

std::vector<MicDevice> MicrophoneCapture::listMicDevices() {
  auto system = os::audio_system();
  auto devices = system->input_devices();
  if (!devices) return {};
  auto fallback = system->default_input_device();
  std::vector<MicDevice> list;
  for (const auto& device : *devices) {
    if (!device.index) continue;  // no number to name it by
    list.push_back({kMicIdPrefix + std::to_string(*device.index), device.name.value_or("Unknown Device"),
                    fallback && fallback->key == device.key});
  }
  return list;
}

bool MicrophoneCapture::startCapture(const std::optional<std::string>& deviceId, CaptureCallback callback) {
  std::lock_guard lock(mutex_);
  if (session_) {
    log("[MicrophoneCapture] Already capturing, stopping first");
    stop_locked();
  }
  auto session = std::make_unique<Session>();
  session->callback = std::move(callback);
  // A plain record stream: nothing processes the voice or ducks other sound.
  log("[MicrophoneCapture] Voice processing disabled (no audio ducking)");

  auto system = os::audio_system();
  auto device = choose_device(*system, deviceId);
  if (!device) {
    log("[MicrophoneCapture] Failed to start engine: no input device");
    return false;
  }
  auto native = system->default_input_config(*device);
  if (!native) {
    log("[MicrophoneCapture] Failed to start engine: " + native.error());
    return false;
  }
  log("[MicrophoneCapture] Native format: " + rate_text(native->sample_rate) + " Hz, " +
      std::to_string(native->channels) + " channels");
  if (native->sample_rate == 0 || native->channels == 0) {
    log("[MicrophoneCapture] Failed to create mono format");
    return false;
  }
  auto converter = MicConverter::create(native->sample_rate, native->channels);
  if (!converter) {
    log("[MicrophoneCapture] Failed to create sample rate converter");
    return false;
  }
  session->converter = std::move(converter.value());
  session->channels = native->channels;

  // The server hands over float frames at the device's rate and layout.
  os::StreamConfig config{os::SampleFormat::kFloat32, native->channels, native->sample_rate, kTapBufferFrames};
  Session* raw = session.get();
  auto stream = system->build_input_stream(
      *device, config, [raw](const void* data, std::size_t bytes) { raw->on_buffer(data, bytes); },
      [](const std::string& description) { log("[MicrophoneCapture] Stream error: " + description); });
  if (!stream) {
    log("[MicrophoneCapture] Failed to start engine: " + stream.error());
    return false;
  }
  session->stream = std::move(stream.value());
  if (auto started = session->stream->start(); !started) {
    log("[MicrophoneCapture] Failed to start engine: " + started.error());
    return false;
  }
  session_ = std::move(session);
  log("[MicrophoneCapture] Started capturing at 16kHz mono");
  return true;
}

void MicrophoneCapture::stopCapture() {
  std::lock_guard lock(mutex_);
  stop_locked();
}

void MicrophoneCapture::stop_locked() {
  session_.reset();
  log("[MicrophoneCapture] Stopped capturing");
}

bool MicrophoneCapture::isActivelyCapturing() const {
  std::lock_guard lock(mutex_);
  return session_ != nullptr;
}

}  // namespace system_audio
