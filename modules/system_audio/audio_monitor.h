// The audio-activity monitor's facade. Starting it is switched off (a stream
// of everything the machine plays would need the user's consent that the
// product does not ask for), so it never runs; its settings are kept for the
// output stage (audio_monitor_output.h).
//
// Threads: the operations run on the operation thread.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace system_audio {

// Bundle ids of the meeting and browser applications the monitor watches.
extern const std::array<std::string_view, 21> WHITELISTED_APPS;

class AudioMonitor {
 public:
  using Detection = std::function<void(const std::string& bundleId, const std::string& name)>;
  static constexpr float audioThreshold = 0.01f;
  static constexpr double detectionCooldown = 5.0;

  static AudioMonitor& shared();

  bool startMonitoring(Detection callback);
  void stopMonitoring();
  bool isActivelyMonitoring() const { return isMonitoring_.load(); }

 private:
  AudioMonitor() = default;
  std::atomic<bool> isMonitoring_{false};
};

}  // namespace system_audio
