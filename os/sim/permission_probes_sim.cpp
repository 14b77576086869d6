#include "os/sim/permission_probes_sim.h"

namespace os::sim {

void PermissionProbesSim::answer_later(const LaterAnswer& answer, std::function<void(bool)> deliver) {
  if (!answer.value) return;  // never answers
  bool value = *answer.value;
  if (answer.delay.count() <= 0) {
    deliver(value);
    return;
  }
  later_.after(answer.delay, [deliver = std::move(deliver), value] { deliver(value); });
}

void PermissionProbesSim::set_microphone(MicrophoneAccess access) {
  std::lock_guard lock(mutex_);
  microphone_ = access;
}
void PermissionProbesSim::set_microphone_prompt(LaterAnswer answer) {
  std::lock_guard lock(mutex_);
  microphone_prompt_ = answer;
}
void PermissionProbesSim::set_screen_content(LaterAnswer answer) {
  std::lock_guard lock(mutex_);
  screen_content_ = answer;
}
void PermissionProbesSim::set_screen_capture_request(bool granted) {
  std::lock_guard lock(mutex_);
  screen_capture_request_ = granted;
}
void PermissionProbesSim::set_accessibility(bool trusted) {
  std::lock_guard lock(mutex_);
  accessibility_ = trusted;
}
int PermissionProbesSim::microphone_prompts() const {
  std::lock_guard lock(mutex_);
  return microphone_prompts_;
}
int PermissionProbesSim::accessibility_prompts() const {
  std::lock_guard lock(mutex_);
  return accessibility_prompts_;
}

MicrophoneAccess PermissionProbesSim::microphone_access() {
  std::lock_guard lock(mutex_);
  return microphone_;
}

void PermissionProbesSim::request_microphone_access(std::function<void(bool)> done) {
  std::unique_lock lock(mutex_);
  if (microphone_ != MicrophoneAccess::NotDetermined) {
    // Decided earlier: answered at once, without a prompt.
    bool granted = microphone_ == MicrophoneAccess::Authorized;
    lock.unlock();
    done(granted);
    return;
  }
  ++microphone_prompts_;
  LaterAnswer answer = microphone_prompt_;
  lock.unlock();
  answer_later(answer, [this, done = std::move(done)](bool granted) {
    {
      std::lock_guard decided(mutex_);
      microphone_ = granted ? MicrophoneAccess::Authorized : MicrophoneAccess::Denied;
    }
    done(granted);
  });
}

void PermissionProbesSim::query_screen_content(std::function<void(bool)> done) {
  LaterAnswer answer;
  {
    std::lock_guard lock(mutex_);
    answer = screen_content_;
  }
  answer_later(answer, std::move(done));
}

bool PermissionProbesSim::request_screen_capture_access() {
  std::lock_guard lock(mutex_);
  return screen_capture_request_;
}

bool PermissionProbesSim::accessibility_trusted(bool prompt) {
  std::lock_guard lock(mutex_);
  if (prompt && !accessibility_) ++accessibility_prompts_;
  return accessibility_;
}

}  // namespace os::sim
