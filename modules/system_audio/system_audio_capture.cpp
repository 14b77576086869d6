#include "modules/system_audio/system_audio_capture.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string_view>

#include "modules/system_audio/process_tap_capture.h"
#include "modules/system_audio/sa_log.h"
#include "os/audio.h"

namespace system_audio {
namespace {

// Parts of the desktop itself, never offered for capture.
constexpr std::array<std::string_view, 5> kExcludedPrefixes = {"com.apple.dock", "com.apple.finder",
                                                               "com.apple.SystemUIServer", "com.apple.controlcenter",
                                                               "com.apple.notificationcenter"};

std::mutex gate_mutex;  // guards gate
std::function<bool()> gate;

bool process_tap_supported() {
  std::lock_guard lock(gate_mutex);
  return gate ? gate() : true;
}

bool excluded(const std::string& bundleId) {
  return std::any_of(kExcludedPrefixes.begin(), kExcludedPrefixes.end(),
                     [&](std::string_view prefix) { return bundleId.starts_with(prefix); });
}

// Case-insensitive, in the user's collation.
bool name_before(const AudioApp& a, const AudioApp& b) {
  g_autofree gchar* left = g_utf8_casefold(a.name.c_str(), -1);
  g_autofree gchar* right = g_utf8_casefold(b.name.c_str(), -1);
  return g_utf8_collate(left, right) < 0;
}

std::vector<os::PlaybackStream> playback_streams() {
  return os::audio_system()->playback_streams().value_or(std::vector<os::PlaybackStream>{});
}

}  // namespace

void set_process_tap_supported(std::function<bool()> supported) {
  std::lock_guard lock(gate_mutex);
  gate = std::move(supported);
}

SystemAudioCapture& SystemAudioCapture::shared() {
  // Never destroyed: a capture may still run while the process exits.
  static auto* instance = new SystemAudioCapture();
  return *instance;
}

std::vector<AudioApp> SystemAudioCapture::listAudioApps() {
  std::vector<AudioApp> apps;
  std::set<std::string> seen;
  for (const auto& stream : playback_streams()) {
    if (!stream.binary || stream.binary->empty()) continue;
    const std::string& bundleId = *stream.binary;
    if (seen.contains(bundleId) || excluded(bundleId)) continue;
    // Not marked as seen: a later stream of the program may carry a name.
    if (!stream.app_name) continue;
    seen.insert(bundleId);
    apps.push_back({bundleId, *stream.app_name, stream.pid.value_or(0)});
  }
  std::stable_sort(apps.begin(), apps.end(), name_before);
  return apps;
}

bool SystemAudioCapture::stop_before_start() {
  if (!process_tap_supported()) {
    log("[SystemAudioCapture] Process tap requires macOS 14.4+");
    return false;
  }
  if (isCapturing_) {
    log("[SystemAudioCapture] Already capturing, stopping first");
    stopCapture();
  }
  return true;
}

bool SystemAudioCapture::startCapture(const std::string& bundleId, CaptureCallback callback) {
  if (!stop_before_start()) return false;
  auto streams = playback_streams();
  auto app = std::find_if(streams.begin(), streams.end(), [&](const auto& s) { return s.binary == bundleId; });
  if (app == streams.end()) {
    log("[SystemAudioCapture] App not found: " + bundleId);
    return false;
  }
  TapTarget target{false, {app->pid, bundleId}};
  isCapturing_ = ProcessTapCapture::shared().startCapture(target, std::move(callback));
  return isCapturing_;
}

bool SystemAudioCapture::startCaptureAllAudio(CaptureCallback callback) {
  if (!stop_before_start()) return false;
  isCapturing_ = ProcessTapCapture::shared().startCapture(TapTarget{true, {}}, std::move(callback));
  return isCapturing_;
}

void SystemAudioCapture::stopCapture() {
  if (!isCapturing_ || !process_tap_supported()) return;
  ProcessTapCapture::shared().stopCapture();
  isCapturing_ = false;
}

}  // namespace system_audio
