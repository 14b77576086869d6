#include "modules/system_audio/audio_monitor_output.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "base/glib_post.h"

namespace system_audio {

float buffer_level(const SampleBuffer& buffer) {
  if (buffer.format != os::SampleFormat::kFloat32 || !buffer.data) return 0.0f;
  std::size_t count = buffer.bytes / sizeof(float);
  if (count == 0) return 0.0f;
  const auto* samples = static_cast<const float*>(buffer.data);
  float sum = 0.0f;
  for (std::size_t i = 0; i < count; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<float>(count));
}

MonitorEnvironment MonitorEnvironment::system() {
  MonitorEnvironment environment;
  environment.now = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  environment.apps = []() -> os::RunningApps& { return os::system_running_apps(); };
  environment.run_check = [](std::function<void()> check) { std::thread(std::move(check)).detach(); };
  environment.post_report = [](std::function<void()> report) { base::glib_post(std::move(report)); };
  return environment;
}

class AudioMonitorOutput::Checker {
 public:
  Checker(std::set<std::string> whitelistedApps, double cooldown, Detection onDetection, MonitorEnvironment environment)
      : whitelistedApps_(std::move(whitelistedApps)),
        cooldown_(cooldown),
        onDetection_(std::move(onDetection)),
        environment_(std::move(environment)) {}

  // Reports one watched application at most: the frontmost one if it is
  // watched (or nothing while it is within its cooldown), else the first
  // running one that is not within its cooldown.
  void check() {
    auto& apps = environment_.apps();
    std::lock_guard lock(mutex_);
    if (auto front = apps.frontmost(); front && front->bundle_id && whitelistedApps_.contains(*front->bundle_id)) {
      report_if_due(*front->bundle_id, front->name.empty() ? "Unknown" : front->name);
      return;
    }
    for (const auto& app : apps.snapshot()) {
      if (!app.bundle_id || !whitelistedApps_.contains(*app.bundle_id)) continue;
      if (report_if_due(*app.bundle_id, app.name)) return;
    }
  }

 private:
  bool report_if_due(const std::string& bundleId, const std::string& name) {
    double now = environment_.now();
    auto last = lastDetectionTime_.find(bundleId);
    if (last != lastDetectionTime_.end() && now - last->second < cooldown_) return false;
    lastDetectionTime_[bundleId] = now;
    environment_.post_report([detection = onDetection_, bundleId, name] { detection(bundleId, name); });
    return true;
  }

  const std::set<std::string> whitelistedApps_;
  const double cooldown_;
  const Detection onDetection_;
  const MonitorEnvironment environment_;
  std::mutex mutex_;  // guards lastDetectionTime_: checks of two episodes may overlap
  std::map<std::string, double> lastDetectionTime_;
};

AudioMonitorOutput::AudioMonitorOutput(std::set<std::string> whitelistedApps, float threshold, double cooldown,
                                       Detection onDetection, MonitorEnvironment environment)
    : threshold_(threshold),
      environment_(environment),
      checker_(std::make_shared<Checker>(std::move(whitelistedApps), cooldown, std::move(onDetection),
                                         std::move(environment))) {}

void AudioMonitorOutput::on_buffer(const SampleBuffer& buffer) {
  if (!buffer.data) return;  // nothing readable: no change
  float level = buffer_level(buffer);
  double now = environment_.now();
  if (level > threshold_) {
    lastAudioTime_ = now;
    if (!audioStartTime_) {
      audioStartTime_ = now;
      hasTriggeredForCurrentAudio_ = false;
    }
    if (!hasTriggeredForCurrentAudio_ && now - *audioStartTime_ >= sustainedAudioDuration) {
      hasTriggeredForCurrentAudio_ = true;
      environment_.run_check([checker = checker_] { checker->check(); });
    }
    return;
  }
  if (lastAudioTime_ && now - *lastAudioTime_ > silenceGracePeriod) {
    audioStartTime_.reset();
    lastAudioTime_.reset();
    hasTriggeredForCurrentAudio_ = false;
  }
}

}  // namespace system_audio
