#include "os/permission_probes.h"

#include "os/linux/pulse_source_probe.h"
#include "os/service_slot.h"

namespace os {
namespace {
// A sound server that has not answered by then is as good as absent.
constexpr std::chrono::milliseconds kSourceProbeLimit{3000};

// Linux has no per-application gates for the screen or other windows: they
// are always open. The microphone is open unless the sound server refuses
// this application: a machine without a microphone or without a sound
// server has refused nothing (starting a recording then says there is no
// device), and the user could not change it in any settings.
class LinuxPermissionProbes final : public PermissionProbes {
 public:
  MicrophoneAccess microphone_access() override {
    return linux_audio::probe_default_source(kSourceProbeLimit) == linux_audio::SourceProbe::Refused
               ? MicrophoneAccess::Denied
               : MicrophoneAccess::Authorized;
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
