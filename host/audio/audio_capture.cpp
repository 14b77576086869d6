#include "host/audio/audio_capture.h"

#include "framework/app/app.h"

namespace host::audio {

AudioCapture::AudioCapture() : executor_(std::make_unique<fw::SerialExecutor>("audio")) {}

AudioCapture::~AudioCapture() { close(); }

void AudioCapture::submit(std::function<void()> task) {
  std::lock_guard lock(executor_mutex_);
  if (executor_) executor_->submit(std::move(task));
}

void AudioCapture::close() {
  std::unique_ptr<fw::SerialExecutor> executor;
  {
    std::lock_guard lock(executor_mutex_);
    executor = std::move(executor_);
  }
  executor.reset();  // runs what is queued, then joins
  shutdown();
}

base::Result<MicCaptureResult> AudioCapture::start_mic(const std::optional<std::string>& device_id) {
  std::lock_guard turn(turn_);
  return audio::start_mic_capture_device(mic_, events_, device_id);
}

void AudioCapture::stop_mic() {
  std::lock_guard turn(turn_);
  audio::stop_mic_capture(mic_);
}

bool AudioCapture::is_mic_capturing() {
  std::lock_guard turn(turn_);
  return audio::is_mic_capturing(mic_);
}

base::Result<void> AudioCapture::start_system() {
  std::lock_guard turn(turn_);
  return audio::start_system_audio_tap(speaker_, events_);
}

bool AudioCapture::is_system_capturing() {
  std::lock_guard turn(turn_);
  return audio::is_system_audio_capturing(speaker_);
}

void AudioCapture::stop_system() {
  std::lock_guard turn(turn_);
  audio::stop_audio_capture(speaker_, events_);
}

void AudioCapture::shutdown() {
  std::lock_guard turn(turn_);
  audio::stop_audio_capture(speaker_, events_);
  audio::stop_mic_capture(mic_);
  std::unique_ptr<SpeakerStreamHandle> handle;
  {
    std::lock_guard lock(speaker_.mutex);
    handle = std::move(speaker_.handle);
  }
  handle.reset();
}

std::shared_ptr<SystemAudioShared> AudioCapture::system_shared() {
  std::lock_guard lock(speaker_.mutex);
  return speaker_.handle ? speaker_.handle->shared : nullptr;
}

std::shared_ptr<AudioCapture> audio_capture(fw::App& app) { return app.state().get_or_make<AudioCapture>(); }

namespace {
class AudioCapturePlugin final : public fw::Plugin {
 public:
  ~AudioCapturePlugin() override {
    if (app_)
      if (auto capture = app_->state().get<AudioCapture>()) capture->close();
  }
  std::string name() const override { return "audio-capture"; }
  void register_commands(fw::CommandTable&) override {}
  base::Result<void> init(fw::App& app) override {
    app_ = &app;
    return {};
  }

 private:
  fw::App* app_ = nullptr;  // the application that owns this plugin
};
}  // namespace

std::unique_ptr<fw::Plugin> make_audio_capture_plugin() { return std::make_unique<AudioCapturePlugin>(); }

}  // namespace host::audio
