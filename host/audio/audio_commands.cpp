#include "host/audio/audio_commands.h"

#include "host/audio/audio_events.h"
#include "host/audio/device_lists.h"
#include "host/audio/mic_capture.h"
#include "host/audio/system_audio_tap.h"
#include "host/commands/command_entry.h"

namespace host {
namespace {

struct DeviceIdArgs {
  std::string device_id;
};
struct BundleIdArgs {
  std::string bundle_id;
};

fw::Result<fw::Json> mic_reply(const std::optional<std::string>& device_id) {
  auto result = audio::start_mic_capture_device(device_id);
  if (!result) return fw::Error{result.error()};
  return audio::to_json(result.value());
}

fw::Result<fw::Json> system_reply() {
  auto started = audio::start_system_audio_tap();
  if (!started) return fw::Error{started.error()};
  return fw::Json(nullptr);
}

}  // namespace

void register_audio_commands(fw::CommandTable& table, fw::App** app) {
  constexpr auto kNow = fw::CommandKind::Immediate;
  auto point_events_here = [app] { audio::set_app_handle(*app); };

  table.add("start_mic_capture", kNow, command([point_events_here]() -> fw::Result<fw::Json> {
              point_events_here();
              return mic_reply(std::nullopt);
            }));
  table.add(
      "start_mic_capture_device", kNow,
      command<DeviceIdArgs>([](fw::ArgReader& args) { return DeviceIdArgs{args.required<std::string>("deviceId")}; },
                            [point_events_here](const DeviceIdArgs& args) -> fw::Result<fw::Json> {
                              point_events_here();
                              return mic_reply(args.device_id);
                            }));
  table.add("stop_mic_capture", kNow, command([]() -> fw::Result<fw::Json> {
              audio::stop_mic_capture();
              return fw::Json(nullptr);
            }));
  table.add("is_mic_capturing", kNow,
            command([]() -> fw::Result<fw::Json> { return fw::Json(audio::is_mic_capturing()); }));

  table.add("list_mic_devices", kNow, command([]() -> fw::Result<fw::Json> { return audio::list_mic_devices(); }));
  table.add("list_audio_apps", kNow, command([]() -> fw::Result<fw::Json> { return audio::list_audio_apps(); }));
  table.add("get_default_output_device", kNow, command([]() -> fw::Result<fw::Json> {
              auto name = audio::get_default_output_device();
              return name ? fw::Json(*name) : fw::Json(nullptr);
            }));

  // Activity monitoring would need the screen-recording permission, so it stays off.
  table.add("start_audio_monitoring", kNow, command([point_events_here]() -> fw::Result<fw::Json> {
              point_events_here();
              return fw::Error{"Audio monitoring disabled to avoid screen recording permission"};
            }));
  table.add("stop_audio_monitoring", kNow, command([]() -> fw::Result<fw::Json> { return fw::Json(nullptr); }));
  table.add("is_monitoring_audio", kNow, command([]() -> fw::Result<fw::Json> { return fw::Json(false); }));

  table.add("start_all_audio_capture", kNow, command([point_events_here]() -> fw::Result<fw::Json> {
              point_events_here();
              return system_reply();
            }));
  // Per-application capture is not offered: any bundle id captures all system audio.
  table.add(
      "start_audio_capture", kNow,
      command<BundleIdArgs>([](fw::ArgReader& args) { return BundleIdArgs{args.required<std::string>("bundleId")}; },
                            [point_events_here](const BundleIdArgs&) -> fw::Result<fw::Json> {
                              point_events_here();
                              return system_reply();
                            }));
  table.add("stop_audio_capture", kNow, command([]() -> fw::Result<fw::Json> {
              audio::stop_audio_capture();
              return fw::Json(nullptr);
            }));
  table.add("is_capturing_audio", kNow,
            command([]() -> fw::Result<fw::Json> { return fw::Json(audio::is_system_audio_capturing()); }));
}

void audio::shutdown_audio_capture() {
  stop_audio_capture();
  stop_mic_capture();
  std::unique_ptr<SpeakerStreamHandle> handle;
  {
    std::lock_guard lock(SPEAKER_STREAM.mutex);
    handle = std::move(SPEAKER_STREAM.handle);
  }
  handle.reset();
}

}  // namespace host
