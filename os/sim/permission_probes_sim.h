// Scriptable permission probes: any microphone access, prompts that the
// "user" answers after any delay or never, a screen query that answers late
// or never, and the accessibility trust. Thread-safe; late answers are
// delivered on a thread of the stand-in's own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "os/permission_probes.h"

namespace os::sim {

// An answer that arrives after delay; never when value is empty.
struct LaterAnswer {
  std::optional<bool> value;
  std::chrono::milliseconds delay{0};
};

class PermissionProbesSim final : public PermissionProbes {
 public:
  PermissionProbesSim();
  ~PermissionProbesSim() override;  // answers still pending are dropped

  // --- script (defaults: everything open, a prompt is answered "yes" at once)
  void set_microphone(MicrophoneAccess access);
  // The user's answer to a microphone prompt; once given it is the microphone's access.
  void set_microphone_prompt(LaterAnswer answer);
  void set_screen_content(LaterAnswer answer);
  void set_screen_capture_request(bool granted);
  void set_accessibility(bool trusted);

  // --- observe
  int microphone_prompts() const;
  int accessibility_prompts() const;

  MicrophoneAccess microphone_access() override;
  void request_microphone_access(std::function<void(bool)> done) override;
  void query_screen_content(std::function<void(bool)> done) override;
  bool request_screen_capture_access() override;
  bool accessibility_trusted(bool prompt) override;

 private:
  using Clock = std::chrono::steady_clock;
  void answer_later(const LaterAnswer& answer, std::function<void(bool)> deliver);
  void run_timer();

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  MicrophoneAccess microphone_ = MicrophoneAccess::Authorized;
  LaterAnswer microphone_prompt_{true, {}};
  LaterAnswer screen_content_{true, {}};
  bool screen_capture_request_ = true;
  bool accessibility_ = true;
  int microphone_prompts_ = 0;
  int accessibility_prompts_ = 0;
  std::multimap<Clock::time_point, std::function<void()>> pending_;
  bool stopping_ = false;
  std::thread timer_;  // last: starts once the rest exists
};

}  // namespace os::sim
