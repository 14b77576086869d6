// Scriptable permission probes: any microphone access, prompts that the
// "user" answers after any delay or never, a screen query that answers late
// or never, and the accessibility trust. Thread-safe; late answers are
// delivered on a thread of the stand-in's own.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "framework/runtime/timer_queue.h"
#include "os/permission_probes.h"

namespace os::sim {

// An answer that arrives after delay; never when value is empty.
struct LaterAnswer {
  std::optional<bool> value;
  std::chrono::milliseconds delay{0};
};

class PermissionProbesSim final : public PermissionProbes {
 public:
  // Answers still pending when the stand-in goes are dropped.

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
  void answer_later(const LaterAnswer& answer, std::function<void(bool)> deliver);

  mutable std::mutex mutex_;  // guards the script and the counts
  MicrophoneAccess microphone_ = MicrophoneAccess::Authorized;
  LaterAnswer microphone_prompt_{true, {}};
  LaterAnswer screen_content_{true, {}};
  bool screen_capture_request_ = true;
  bool accessibility_ = true;
  int microphone_prompts_ = 0;
  int accessibility_prompts_ = 0;
  // Last: its thread ends before anything it could touch goes away.
  fw::TimerQueue later_{[](std::function<void()> task) { task(); }};
};

}  // namespace os::sim
