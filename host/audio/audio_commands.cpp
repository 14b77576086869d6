#include "host/audio/audio_commands.h"

#include "framework/bridge/typed_command.h"
#include "host/audio/audio_capture.h"
#include "host/audio/device_lists.h"
#include "host/commands/command_entry.h"

namespace host {
namespace {

using audio::AudioCapture;

struct DeviceIdArgs {
  std::string device_id;
};
DeviceIdArgs read_device_id(fw::ArgReader& args) { return {args.required<std::string>("deviceId")}; }

struct BundleIdArgs {
  std::string bundle_id;
};
BundleIdArgs read_bundle_id(fw::ArgReader& args) { return {args.required<std::string>("bundleId")}; }

// An entry whose body runs on the calling application's capture thread: it
// may wait on the sound server without holding up the windows, and it keeps
// its place among the other audio calls.
template <typename Args, typename Read, typename Body>
fw::CommandTable::PrepareDeferred on_capture(Read read, Body body) {
  return fw::deferred_command<Args>(std::move(read),
                                    [body](const Args& args, const fw::CallInfo& call, fw::Reply reply) {
                                      auto capture = audio::audio_capture(*call.app);
                                      // The capture waits for its queued tasks before it goes, so the task
                                      // holds it by address (holding the owner would end it on its own thread).
                                      capture->submit([capture = capture.get(), app = call.app, args, body,
                                                       reply = std::move(reply)] { reply(body(*capture, app, args)); });
                                    });
}

template <typename Body>
fw::CommandTable::PrepareDeferred on_capture(Body body) {
  return on_capture<NoArgs>(no_args,
                            [body](AudioCapture& capture, fw::App* app, const NoArgs&) { return body(capture, app); });
}

base::Result<base::Json> mic_reply(AudioCapture& capture, fw::App* app, const std::optional<std::string>& device_id) {
  capture.send_events_to(app);
  auto result = capture.start_mic(device_id);
  if (!result) return base::Error{result.error()};
  return audio::to_json(result.value());
}

base::Result<base::Json> system_reply(AudioCapture& capture, fw::App* app) {
  capture.send_events_to(app);
  auto started = capture.start_system();
  if (!started) return base::Error{started.error()};
  return base::Json(nullptr);
}

}  // namespace

void register_audio_commands(fw::CommandTable& table) {
  constexpr auto kNow = fw::CommandKind::Immediate;

  table.add_deferred("start_mic_capture", on_capture([](AudioCapture& capture, fw::App* app) {
                       return mic_reply(capture, app, std::nullopt);
                     }));
  table.add_deferred(
      "start_mic_capture_device",
      on_capture<DeviceIdArgs>(read_device_id, [](AudioCapture& capture, fw::App* app, const DeviceIdArgs& args) {
        return mic_reply(capture, app, args.device_id);
      }));
  table.add_deferred("stop_mic_capture", on_capture([](AudioCapture& capture, fw::App*) -> base::Result<base::Json> {
                       capture.stop_mic();
                       return base::Json(nullptr);
                     }));
  table.add_deferred("is_mic_capturing", on_capture([](AudioCapture& capture, fw::App*) -> base::Result<base::Json> {
                       return base::Json(capture.is_mic_capturing());
                     }));

  table.add_deferred("list_mic_devices", on_capture([](AudioCapture&, fw::App*) -> base::Result<base::Json> {
                       return audio::list_mic_devices();
                     }));
  table.add("list_audio_apps", kNow, command([]() -> base::Result<base::Json> { return audio::list_audio_apps(); }));
  table.add_deferred("get_default_output_device", on_capture([](AudioCapture&, fw::App*) -> base::Result<base::Json> {
                       auto name = audio::get_default_output_device();
                       return name ? base::Json(*name) : base::Json(nullptr);
                     }));

  // Activity monitoring would need the screen-recording permission, so it stays off.
  table.add_deferred("start_audio_monitoring",
                     on_capture([](AudioCapture& capture, fw::App* app) -> base::Result<base::Json> {
                       capture.send_events_to(app);
                       return base::Error{"Audio monitoring disabled to avoid screen recording permission"};
                     }));
  table.add("stop_audio_monitoring", kNow, command([]() -> base::Result<base::Json> { return base::Json(nullptr); }));
  table.add("is_monitoring_audio", kNow, command([]() -> base::Result<base::Json> { return base::Json(false); }));

  table.add_deferred("start_all_audio_capture",
                     on_capture([](AudioCapture& capture, fw::App* app) { return system_reply(capture, app); }));
  // Per-application capture is not offered: any bundle id captures all system audio.
  table.add_deferred(
      "start_audio_capture",
      on_capture<BundleIdArgs>(read_bundle_id, [](AudioCapture& capture, fw::App* app, const BundleIdArgs&) {
        return system_reply(capture, app);
      }));
  table.add_deferred("stop_audio_capture", on_capture([](AudioCapture& capture, fw::App*) -> base::Result<base::Json> {
                       capture.stop_system();
                       return base::Json(nullptr);
                     }));
  table.add_deferred("is_capturing_audio", on_capture([](AudioCapture& capture, fw::App*) -> base::Result<base::Json> {
                       return base::Json(capture.is_system_capturing());
                     }));
}

}  // namespace host
