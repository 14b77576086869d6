#include "os/sim/fake_audio.h"

#include <algorithm>
#include <thread>

namespace os::sim {

class FakeAudioSystem::Stream final : public InputStream {
 public:
  Stream(FakeAudioSystem& owner, InputData on_data, InputError on_error)
      : owner_(owner), on_data_(std::move(on_data)), on_error_(std::move(on_error)) {}
  ~Stream() override {
    std::lock_guard callbacks(owner_.callback_mutex_);
    std::lock_guard lock(owner_.mutex_);
    std::erase(owner_.streams_, this);
  }
  Result<void> start() override {
    std::lock_guard lock(owner_.mutex_);
    if (auto error = owner_.failure(AudioStep::kStartStream)) return base::Error{*error};
    started_ = true;
    return {};
  }

  FakeAudioSystem& owner_;
  InputData on_data_;
  InputError on_error_;
  bool started_ = false;  // owner_.mutex_
};

class FakeAudioSystem::Device final : public CaptureDevice {
 public:
  explicit Device(FakeAudioSystem& owner) : owner_(owner) {}
  ~Device() override {
    std::lock_guard callbacks(owner_.callback_mutex_);
    std::lock_guard lock(owner_.mutex_);
    std::erase(owner_.devices_alive_, this);
  }
  Result<void> create_io_proc(IoProc proc, void* context) override {
    std::lock_guard lock(owner_.mutex_);
    if (auto error = owner_.failure(AudioStep::kIoProc)) return base::Error{*error};
    proc_ = proc;
    context_ = context;
    return {};
  }
  Result<void> start() override {
    std::lock_guard lock(owner_.mutex_);
    if (auto error = owner_.failure(AudioStep::kDeviceStart)) return base::Error{*error};
    started_ = true;
    return {};
  }
  std::optional<double> nominal_sample_rate() override {
    std::lock_guard lock(owner_.mutex_);
    return owner_.nominal_rate_;
  }
  bool lost() const override {
    std::lock_guard lock(owner_.mutex_);
    return lost_;
  }

  FakeAudioSystem& owner_;
  IoProc proc_ = nullptr;  // owner_.mutex_ guards these three
  void* context_ = nullptr;
  bool started_ = false;
  bool lost_ = false;
};

class FakeAudioSystem::Tap final : public SystemTap {
 public:
  explicit Tap(FakeAudioSystem& owner) : owner_(owner) {}
  ~Tap() override {
    std::lock_guard lock(owner_.mutex_);
    --owner_.taps_alive_;
  }
  std::string uid() override { return "fake-tap-uid"; }
  Result<TapFormat> format() override {
    std::lock_guard lock(owner_.mutex_);
    if (auto error = owner_.failure(AudioStep::kTapFormat)) return base::Error{*error};
    return owner_.tap_format_;
  }
  Result<std::unique_ptr<CaptureDevice>> create_capture_device(const CaptureDeviceSpec& spec) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.last_capture_spec_ = spec;
    if (auto error = owner_.failure(AudioStep::kCaptureDevice)) return base::Error{*error};
    auto device = std::make_unique<Device>(owner_);
    owner_.devices_alive_.push_back(device.get());
    return std::unique_ptr<CaptureDevice>(std::move(device));
  }

  FakeAudioSystem& owner_;
};

void FakeAudioSystem::set_devices(std::vector<FakeDevice> devices) {
  std::lock_guard lock(mutex_);
  devices_ = std::move(devices);
}
void FakeAudioSystem::set_enumeration_fails(bool fails) {
  std::lock_guard lock(mutex_);
  enumeration_fails_ = fails;
}
void FakeAudioSystem::set_server_running(bool running) {
  std::lock_guard lock(mutex_);
  server_running_ = running;
}
void FakeAudioSystem::set_default_input(std::optional<std::string> key) {
  std::lock_guard lock(mutex_);
  default_input_ = std::move(key);
}
void FakeAudioSystem::set_default_output(std::optional<std::string> name) {
  std::lock_guard lock(mutex_);
  default_output_ = std::move(name);
}
void FakeAudioSystem::fail(AudioStep step, std::string error) {
  std::lock_guard lock(mutex_);
  failures_[step] = std::move(error);
}
void FakeAudioSystem::clear_failures() {
  std::lock_guard lock(mutex_);
  failures_.clear();
}
void FakeAudioSystem::set_tap_format(TapFormat format) {
  std::lock_guard lock(mutex_);
  tap_format_ = format;
}
void FakeAudioSystem::set_nominal_rate(std::optional<double> rate) {
  std::lock_guard lock(mutex_);
  nominal_rate_ = rate;
}

void FakeAudioSystem::set_playback_streams(std::optional<std::vector<PlaybackStream>> streams) {
  std::lock_guard lock(mutex_);
  playback_streams_ = std::move(streams);
}
void FakeAudioSystem::pause_at(AudioStep step) {
  std::lock_guard lock(gate_mutex_);
  paused_at_ = step;
}
void FakeAudioSystem::resume() {
  {
    std::lock_guard lock(gate_mutex_);
    paused_at_.reset();
  }
  gate_changed_.notify_all();
}
void FakeAudioSystem::pass_gate(AudioStep step) {
  std::unique_lock lock(gate_mutex_);
  gate_changed_.wait(lock, [&] { return paused_at_ != step; });
}

std::optional<ApplicationMatch> FakeAudioSystem::last_application_match() const {
  std::lock_guard lock(mutex_);
  return last_application_match_;
}
std::optional<StreamConfig> FakeAudioSystem::last_stream_config() const {
  std::lock_guard lock(mutex_);
  return last_stream_config_;
}

std::optional<std::string> FakeAudioSystem::last_opened() const {
  std::lock_guard lock(mutex_);
  return last_opened_;
}
int FakeAudioSystem::live_streams() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(streams_.size());
}
int FakeAudioSystem::taps_created() const {
  std::lock_guard lock(mutex_);
  return taps_created_;
}
int FakeAudioSystem::taps_alive() const {
  std::lock_guard lock(mutex_);
  return taps_alive_;
}
int FakeAudioSystem::capture_devices_alive() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(devices_alive_.size());
}
std::optional<CaptureDeviceSpec> FakeAudioSystem::last_capture_spec() const {
  std::lock_guard lock(mutex_);
  return last_capture_spec_;
}

bool FakeAudioSystem::deliver(const void* data, std::size_t bytes) {
  std::lock_guard callbacks(callback_mutex_);
  Stream* target = nullptr;
  {
    std::lock_guard lock(mutex_);
    for (auto it = streams_.rbegin(); it != streams_.rend(); ++it)
      if ((*it)->started_) {
        target = *it;
        break;
      }
  }
  if (!target) return false;
  target->on_data_(data, bytes);
  return true;
}

bool FakeAudioSystem::stream_error(const std::string& description) {
  std::lock_guard callbacks(callback_mutex_);
  Stream* target = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (!streams_.empty()) target = streams_.back();
  }
  if (!target) return false;
  target->on_error_(description);
  return true;
}

void FakeAudioSystem::lose_capture_devices() {
  std::lock_guard lock(mutex_);
  for (auto* device : devices_alive_) {
    device->lost_ = true;
    device->started_ = false;
  }
}

bool FakeAudioSystem::run_io_proc(const std::vector<CaptureBuffer>& buffers) {
  std::lock_guard callbacks(callback_mutex_);
  IoProc proc = nullptr;
  void* context = nullptr;
  {
    std::lock_guard lock(mutex_);
    for (auto* device : devices_alive_)
      if (device->started_ && device->proc_) {
        proc = device->proc_;
        context = device->context_;
      }
  }
  if (!proc) return false;
  proc(CaptureBuffers{buffers.data(), buffers.size()}, context);
  return true;
}

void FakeAudioSystem::set_answer_delay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  answer_delay_ = delay;
}

void FakeAudioSystem::wait_for_answer() const {
  std::chrono::milliseconds delay;
  {
    std::lock_guard lock(mutex_);
    delay = answer_delay_;
  }
  if (delay.count() > 0) std::this_thread::sleep_for(delay);
}

std::optional<std::string> FakeAudioSystem::failure(AudioStep step) const {
  auto it = failures_.find(step);
  if (it == failures_.end()) return std::nullopt;
  return it->second;
}

bool FakeAudioSystem::server_running() {
  std::lock_guard lock(mutex_);
  return server_running_;
}

std::optional<std::vector<InputDevice>> FakeAudioSystem::input_devices() {
  wait_for_answer();
  std::lock_guard lock(mutex_);
  if (enumeration_fails_) return std::nullopt;
  std::vector<InputDevice> devices;
  for (const auto& device : devices_) devices.push_back({device.key, device.name, device.index});
  return devices;
}

std::optional<InputDevice> FakeAudioSystem::default_input_device() {
  wait_for_answer();
  std::lock_guard lock(mutex_);
  if (!default_input_) return std::nullopt;
  for (const auto& device : devices_)
    if (device.key == *default_input_) return InputDevice{device.key, device.name, device.index};
  // A default the list does not show (as a server may name one) has no readable name.
  return InputDevice{*default_input_, std::nullopt, std::nullopt};
}

std::optional<std::string> FakeAudioSystem::default_output_device_name() {
  wait_for_answer();
  std::lock_guard lock(mutex_);
  return default_output_;
}

Result<StreamConfig> FakeAudioSystem::default_input_config(const InputDevice& device) {
  std::lock_guard lock(mutex_);
  if (auto error = failure(AudioStep::kDefaultConfig)) return base::Error{*error};
  for (const auto& known : devices_)
    if (known.key == device.key) return known.config;
  return base::Error{"no such device"};
}

Result<std::unique_ptr<InputStream>> FakeAudioSystem::build_input_stream(const InputDevice& device,
                                                                         const StreamConfig& config, InputData on_data,
                                                                         InputError on_error) {
  pass_gate(AudioStep::kBuildStream);
  std::lock_guard lock(mutex_);
  if (auto error = failure(AudioStep::kBuildStream)) return base::Error{*error};
  last_opened_ = device.key;
  last_stream_config_ = config;
  auto stream = std::make_unique<Stream>(*this, std::move(on_data), std::move(on_error));
  streams_.push_back(stream.get());
  return std::unique_ptr<InputStream>(std::move(stream));
}

Result<std::unique_ptr<SystemTap>> FakeAudioSystem::create_system_tap() {
  pass_gate(AudioStep::kCreateTap);
  std::lock_guard lock(mutex_);
  last_application_match_.reset();
  return new_tap();
}

std::optional<std::vector<PlaybackStream>> FakeAudioSystem::playback_streams() {
  std::lock_guard lock(mutex_);
  return playback_streams_;
}

Result<std::unique_ptr<SystemTap>> FakeAudioSystem::create_application_tap(const ApplicationMatch& match) {
  pass_gate(AudioStep::kCreateTap);
  std::lock_guard lock(mutex_);
  last_application_match_ = match;
  return new_tap();
}

Result<std::unique_ptr<SystemTap>> FakeAudioSystem::new_tap() {
  if (auto error = failure(AudioStep::kCreateTap)) return base::Error{*error};
  ++taps_created_;
  ++taps_alive_;
  return std::unique_ptr<SystemTap>(std::make_unique<Tap>(*this));
}

}  // namespace os::sim
