// What the system says about recording the microphone and the screen and
// about reading other applications' windows, and the prompts that ask the
// user. Answers that come later (a consent prompt, a slow query) arrive
// through a completion that runs once, on any thread, possibly after the
// caller has stopped waiting, or never.
#pragma once

#include <functional>
#include <memory>

namespace os {

enum class MicrophoneAccess { NotDetermined, Restricted, Denied, Authorized };

class PermissionProbes {
 public:
  virtual ~PermissionProbes() = default;

  virtual MicrophoneAccess microphone_access() = 0;
  // Asks the user when they have not decided yet; done(granted) runs at once
  // when they have.
  virtual void request_microphone_access(std::function<void(bool granted)> done) = 0;
  // done(true) when the screen's content can be read by this process.
  virtual void query_screen_content(std::function<void(bool available)> done) = 0;
  // Shows the system's request the first time; does not wait for the user.
  virtual bool request_screen_capture_access() = 0;
  // Whether this process may read other applications' windows; with prompt,
  // an untrusted process also gets the system's prompt (not waited for).
  virtual bool accessibility_trusted(bool prompt) = 0;
};

// The probes the process uses: the system's unless a stand-in is installed.
std::shared_ptr<PermissionProbes> permission_probes();
// Installs a stand-in; nullptr goes back to the system's probes.
void use_permission_probes(std::shared_ptr<PermissionProbes> probes);

}  // namespace os
