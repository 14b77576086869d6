// The audio-activity monitor's output stage: given the buffers of what the
// machine plays, it follows one sound episode at a time (sound above the
// threshold, ended by a quiet buffer more than 2 s after the last loud one)
// and, once an episode has lasted 5 s, looks for a watched application (the
// frontmost one first) and reports it, each application at most once per
// cooldown.
//
// Threads: on_buffer runs on the thread that delivers audio; the application
// check runs as a task of its own; reports are posted (by default to the
// GLib main context) and never waited for.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "modules/system_audio/sample_buffer.h"
#include "os/running_apps.h"

namespace system_audio {

// Root mean square over all samples of a 32-bit float buffer; 0 for any
// other format or an empty buffer.
float buffer_level(const SampleBuffer& buffer);

// Where the stage gets its time and applications, and how it runs its work.
struct MonitorEnvironment {
  std::function<double()> now;                             // wall-clock seconds
  std::function<os::RunningApps&()> apps;                  // the running applications
  std::function<void(std::function<void()>)> run_check;    // starts the application check
  std::function<void(std::function<void()>)> post_report;  // delivers a report
  static MonitorEnvironment system();
};

class AudioMonitorOutput {
 public:
  using Detection = std::function<void(const std::string& bundleId, const std::string& name)>;

  AudioMonitorOutput(std::set<std::string> whitelistedApps, float threshold, double cooldown, Detection onDetection,
                     MonitorEnvironment environment = MonitorEnvironment::system());

  void on_buffer(const SampleBuffer& buffer);

  // The episode as the buffers left it.
  std::optional<double> audioStartTime() const { return audioStartTime_; }
  bool hasTriggeredForCurrentAudio() const { return hasTriggeredForCurrentAudio_; }

  static constexpr double sustainedAudioDuration = 5.0;
  static constexpr double silenceGracePeriod = 2.0;

 private:
  // The application check and what it remembers; shared with running
  // checks, so the stage may go away while one still runs.
  class Checker;

  const float threshold_;
  const MonitorEnvironment environment_;
  const std::shared_ptr<Checker> checker_;

  // The episode: touched by on_buffer only.
  std::optional<double> audioStartTime_;
  std::optional<double> lastAudioTime_;
  bool hasTriggeredForCurrentAudio_ = false;
};

}  // namespace system_audio
