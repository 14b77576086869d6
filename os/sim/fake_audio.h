// A scriptable audio system for tests: any device list and format (16-bit
// unsigned included), a failure at any step with the text the test chooses,
// and buffers delivered when the test says so, on the test's own thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "os/audio.h"

namespace os::sim {

struct FakeDevice {
  std::string key;
  std::optional<std::string> name;  // empty: the name cannot be read
  StreamConfig config{SampleFormat::kFloat32, 1, 48000};
  std::optional<std::uint32_t> index;
};

enum class AudioStep {
  kDefaultConfig,
  kBuildStream,
  kStartStream,
  kCreateTap,
  kTapFormat,
  kCaptureDevice,
  kIoProc,
  kDeviceStart,
};

class FakeAudioSystem final : public AudioSystem {
 public:
  // --- script
  void set_devices(std::vector<FakeDevice> devices);
  void set_enumeration_fails(bool fails);
  // No sound server to ask (it still answers whatever else is scripted).
  void set_server_running(bool running);
  // By key; nothing: the default input device cannot be read.
  void set_default_input(std::optional<std::string> key);
  void set_default_output(std::optional<std::string> name);
  void fail(AudioStep step, std::string error);
  void clear_failures();
  void set_tap_format(TapFormat format);
  void set_nominal_rate(std::optional<double> rate);
  // A slow sound server: every query of devices answers after this long.
  void set_answer_delay(std::chrono::milliseconds delay);
  // Nothing: the list cannot be read.
  void set_playback_streams(std::optional<std::vector<PlaybackStream>> streams);
  // The step (tap creation or stream building) blocks its caller until resume(),
  // as a server that answers late.
  void pause_at(AudioStep step);
  void resume();

  // --- observe
  // Key of the device of the last stream built, if any.
  std::optional<std::string> last_opened() const;
  int live_streams() const;
  int taps_created() const;
  int taps_alive() const;
  int capture_devices_alive() const;
  std::optional<CaptureDeviceSpec> last_capture_spec() const;
  // What the last application tap was asked for; nothing after a system tap.
  std::optional<ApplicationMatch> last_application_match() const;
  // The config of the last stream built.
  std::optional<StreamConfig> last_stream_config() const;

  // --- drive (the calling thread plays the device's thread)
  // To the newest started stream; false when none runs.
  bool deliver(const void* data, std::size_t bytes);
  bool stream_error(const std::string& description);
  // Through the started capture device's IO proc; false when none runs.
  bool run_io_proc(const std::vector<CaptureBuffer>& buffers);
  // As when the sound server goes away: every capture device stops for good.
  void lose_capture_devices();

  // --- AudioSystem
  bool server_running() override;
  std::optional<std::vector<InputDevice>> input_devices() override;
  std::optional<InputDevice> default_input_device() override;
  std::optional<std::string> default_output_device_name() override;
  Result<StreamConfig> default_input_config(const InputDevice& device) override;
  Result<std::unique_ptr<InputStream>> build_input_stream(const InputDevice& device, const StreamConfig& config,
                                                          InputData on_data, InputError on_error) override;
  Result<std::unique_ptr<SystemTap>> create_system_tap() override;
  std::optional<std::vector<PlaybackStream>> playback_streams() override;
  Result<std::unique_ptr<SystemTap>> create_application_tap(const ApplicationMatch& match) override;

 private:
  class Stream;
  class Tap;
  class Device;
  std::optional<std::string> failure(AudioStep step) const;  // mutex_ held
  void wait_for_answer() const;                              // mutex_ not held
  void pass_gate(AudioStep step);                            // no lock held
  Result<std::unique_ptr<SystemTap>> new_tap();              // mutex_ held

  // Held while a callback runs and while a stream or device goes away, so
  // that, as with a real server, no callback runs once a destructor returns.
  std::mutex callback_mutex_;
  mutable std::mutex mutex_;  // guards the rest; never held during a callback
  std::vector<FakeDevice> devices_;
  bool enumeration_fails_ = false;
  bool server_running_ = true;
  std::optional<std::string> default_input_;
  std::optional<std::string> default_output_;
  std::map<AudioStep, std::string> failures_;
  TapFormat tap_format_{SampleFormat::kFloat32, 1, true, 48000};
  std::optional<double> nominal_rate_;
  std::chrono::milliseconds answer_delay_{0};
  std::optional<std::string> last_opened_;
  std::vector<Stream*> streams_;
  int taps_created_ = 0;
  int taps_alive_ = 0;
  std::vector<Device*> devices_alive_;
  std::optional<CaptureDeviceSpec> last_capture_spec_;
  std::optional<std::vector<PlaybackStream>> playback_streams_ = std::vector<PlaybackStream>{};
  std::optional<ApplicationMatch> last_application_match_;
  std::optional<StreamConfig> last_stream_config_;

  std::mutex gate_mutex_;  // guards paused_at_
  std::condition_variable gate_changed_;
  std::optional<AudioStep> paused_at_;
};

}  // namespace os::sim
