#include "os/permission_probes.h"

#include "os/linux/pulse_source_probe.h"
#include "os/service_slot.h"

namespace os {
namespace {
// A sound server that has not answered by then is as good as absent.
constexpr std::chrono::milliseconds kSourceProbeLimit{3000};

// Linux has no per-application gates for the screen or other windows: they
// are always open. The microphone is open when a recording stream can be.
class LinuxPermissionProbes final : public PermissionProbes {
 public:
  MicrophoneAccess microphone_access() override {
    return linux_audio::can_open_default_source(kSourceProbeLimit) ? MicrophoneAccess::Authorized
                                                                   : MicrophoneAccess::Denied;
  }
  void request_microphone_access(std::function<void(bool)> done) override {
    done(microphone_access() == MicrophoneAccess::Authorized);
  }
  void query_screen_content(std::function<void(bool)> done) override { done(true); }
  bool request_screen_capture_access() override { return true; }
  bool accessibility_trusted(bool) override { return true; }
};

constinit ServiceSlot<PermissionProbes, LinuxPermissionProbes> slot;
}  // namespace

std::shared_ptr<PermissionProbes> permission_probes() { return slot.get(); }
void use_permission_probes(std::shared_ptr<PermissionProbes> probes) { slot.set(std::move(probes)); }

}  // namespace os
