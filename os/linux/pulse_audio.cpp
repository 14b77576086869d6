// The audio services over libpulse. Device questions share one connection;
// each stream and the system tap get a connection (and event thread) of their
// own, so a slow consumer on one never delays the other.
//
// The system tap maps onto the server like this: the tap is the default
// output's monitor source, its format is mono float at the monitor's rate (the
// server mixes down), the capture device is a record stream on the monitor of
// whichever output is the default at the moment, the IO proc is that stream's
// read callback and starting the device uncorks the stream. Both record
// streams connect again by themselves when the server comes back.
#include <pulse/pulseaudio.h>

#include <mutex>

#include "os/audio.h"
#include "os/linux/pulse_app_tap.h"
#include "os/linux/pulse_loop.h"
#include "os/linux/pulse_queries.h"
#include "os/linux/pulse_reopening_record.h"
#include "os/service_slot.h"

namespace os {
namespace {

using namespace pulse;  // NOLINT(google-build-using-namespace): this file is the pulse backend

constexpr const char* kClientName = "Tolvek";
constexpr pa_usec_t kMicFragment = 10 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kTapFragment = 20 * PA_USEC_PER_MSEC;

SampleFormat from_pulse(pa_sample_format_t format) {
  switch (format) {
    case PA_SAMPLE_FLOAT32NE:
      return SampleFormat::kFloat32;
    case PA_SAMPLE_S16NE:
      return SampleFormat::kInt16;
    case PA_SAMPLE_S32NE:
      return SampleFormat::kInt32;
    default:
      return SampleFormat::kOther;
  }
}

std::optional<pa_sample_format_t> to_pulse(SampleFormat format) {
  switch (format) {
    case SampleFormat::kFloat32:
      return PA_SAMPLE_FLOAT32NE;
    case SampleFormat::kInt16:
      return PA_SAMPLE_S16NE;
    case SampleFormat::kInt32:
      return PA_SAMPLE_S32NE;
    default:
      return std::nullopt;
  }
}

// The source to record the microphone from: the device asked for, or while
// it is gone (unplugged, or the server came back without it), the default
// input. Never an output's monitor: that is the other party's voice, which
// the server offers as default when no microphone is left.
base::Result<SourceFacts> microphone_source(PulseLoop& loop, const std::string& key) {
  if (auto asked = source_by_name(loop, key); asked && !asked->is_monitor) return asked;
  auto server = server_facts(loop);
  if (!server) return base::Error{server.error()};
  auto source = source_by_name(loop, server->default_source);
  if (!source) return base::Error{source.error()};
  if (source->is_monitor) return base::Error{describe_error(PA_ERR_NOENTITY)};
  return source;
}

// The monitor of the default output, and only a monitor.
base::Result<SourceFacts> output_monitor(PulseLoop& loop) {
  auto sink = default_sink(loop);
  if (!sink) return base::Error{sink.error()};
  auto source = source_by_name(loop, sink->monitor_source);
  if (!source) return base::Error{source.error()};
  if (!source->is_monitor) return base::Error{describe_error(PA_ERR_NOENTITY)};
  return source;
}

class PulseInputStream final : public InputStream {
 public:
  explicit PulseInputStream(std::unique_ptr<ReopeningRecord> record) : record_(std::move(record)) {}
  Result<void> start() override { return record_->start(); }
  void on_connection_change(ConnectionChange change) override { record_->set_on_connection(std::move(change)); }
  void on_device_change(DeviceChange change) override {
    record_->set_on_source([change = std::move(change)](const std::optional<SourceFacts>& source) {
      if (!source) return change(std::nullopt);
      change(InputDevice{source->name, source->description, source->index});
    });
  }

 private:
  std::unique_ptr<ReopeningRecord> record_;
};

// A record stream on the default output's monitor, that follows the default
// output and comes back with the server. The rate stays the one it was made
// with: the server converts whatever a later output runs at.
class PulseCaptureDevice final : public CaptureDevice {
 public:
  PulseCaptureDevice(std::string name, std::uint32_t rate) : name_(std::move(name)), rate_(rate) {}

  Result<void> create_io_proc(IoProc proc, void* context) override {
    ReopeningRecord::Options options{kClientName,  name_,          {PA_SAMPLE_FLOAT32NE, rate_, 1},
                                     kTapFragment, output_monitor, true};
    auto record = ReopeningRecord::open(
        std::move(options),
        [proc, context](const void* data, std::size_t bytes) {
          CaptureBuffer buffer{data, static_cast<std::uint32_t>(bytes)};
          proc(CaptureBuffers{&buffer, 1}, context);
        },
        nullptr);
    if (!record) return base::Error{record.error()};
    record_ = std::move(record.value());
    return {};
  }
  Result<void> start() override {
    if (!record_) return base::Error{describe_error(PA_ERR_BADSTATE)};
    return record_->start();
  }
  std::optional<double> nominal_sample_rate() override { return static_cast<double>(rate_); }
  bool lost() const override { return record_ && record_->lost(); }
  void on_connection_change(ConnectionChange change) override {
    if (record_) record_->set_on_connection(std::move(change));
  }

 private:
  std::string name_;
  std::uint32_t rate_;
  std::unique_ptr<ReopeningRecord> record_;
};

class PulseTap final : public SystemTap {
 public:
  PulseTap(std::shared_ptr<PulseLoop> loop, std::string monitor)
      : loop_(std::move(loop)), monitor_(std::move(monitor)) {}

  std::string uid() override { return monitor_; }

  Result<TapFormat> format() override {
    PulseLoop::Lock lock(*loop_);
    auto source = source_by_name(*loop_, monitor_);
    if (!source) return base::Error{source.error()};
    TapFormat format;
    format.format = SampleFormat::kFloat32;
    format.channels = 1;
    format.interleaved = true;
    format.sample_rate = source->spec.rate;
    return format;
  }

  Result<std::unique_ptr<CaptureDevice>> create_capture_device(const CaptureDeviceSpec& spec) override {
    PulseLoop::Lock lock(*loop_);
    auto source = source_by_name(*loop_, spec.tap_uid);
    if (!source) return base::Error{source.error()};
    return std::unique_ptr<CaptureDevice>(std::make_unique<PulseCaptureDevice>(spec.name, source->spec.rate));
  }

 private:
  std::shared_ptr<PulseLoop> loop_;
  std::string monitor_;
};

class PulseAudioSystem final : public AudioSystem {
 public:
  bool server_running() override {
    std::lock_guard guard(mutex_);
    return session() != nullptr;
  }

  std::optional<std::vector<InputDevice>> input_devices() override {
    return ask(
        [](PulseLoop& loop) -> std::optional<std::vector<InputDevice>> {
          auto sources = all_sources(loop);
          if (!sources) return std::nullopt;
          std::vector<InputDevice> devices;
          // A monitor carries what the machine plays, not a microphone.
          for (auto& source : sources.value())
            if (!source.is_monitor) devices.push_back({source.name, source.description, source.index});
          return devices;
        },
        [] { return std::nullopt; });
  }

  std::optional<InputDevice> default_input_device() override {
    return ask(
        [](PulseLoop& loop) -> std::optional<InputDevice> {
          auto server = server_facts(loop);
          if (!server || server->default_source.empty()) return std::nullopt;
          auto source = source_by_name(loop, server->default_source);
          // Without a microphone the server falls back to a monitor; that is not an input.
          if (!source || source->is_monitor) return std::nullopt;
          return InputDevice{source->name, source->description, source->index};
        },
        [] { return std::nullopt; });
  }

  std::optional<std::string> default_output_device_name() override {
    return ask(
        [](PulseLoop& loop) -> std::optional<std::string> {
          auto server = server_facts(loop);
          if (!server || server->default_sink.empty()) return std::nullopt;
          auto sink = sink_by_name(loop, server->default_sink);
          if (!sink) return std::nullopt;
          return sink->description;
        },
        [] { return std::nullopt; });
  }

  Result<StreamConfig> default_input_config(const InputDevice& device) override {
    return ask(
        [&device](PulseLoop& loop) -> Result<StreamConfig> {
          auto source = source_by_name(loop, device.key);
          if (!source) return base::Error{source.error()};
          return StreamConfig{from_pulse(source->spec.format), source->spec.channels, source->spec.rate};
        },
        [this]() -> Result<StreamConfig> { return base::Error{connect_error_}; });
  }

  Result<std::unique_ptr<InputStream>> build_input_stream(const InputDevice& device, const StreamConfig& config,
                                                          InputData on_data, InputError on_error) override {
    auto format = to_pulse(config.format);
    if (!format) return base::Error{describe_error(PA_ERR_NOTSUPPORTED)};
    pa_sample_spec spec{*format, config.sample_rate, static_cast<std::uint8_t>(config.channels)};
    pa_usec_t fragment = config.fragment_frames && config.sample_rate
                             ? static_cast<pa_usec_t>(config.fragment_frames) * PA_USEC_PER_SEC / config.sample_rate
                             : kMicFragment;
    // Pinned and following: the server may not move the microphone onto
    // another source (it would take the speakers' monitor when none is left).
    ReopeningRecord::Options options{kClientName,
                                     "Microphone",
                                     spec,
                                     fragment,
                                     [key = device.key](PulseLoop& loop) { return microphone_source(loop, key); },
                                     true};
    auto record = ReopeningRecord::open(std::move(options), std::move(on_data), std::move(on_error));
    if (!record) return base::Error{record.error()};
    return std::unique_ptr<InputStream>(std::make_unique<PulseInputStream>(std::move(record.value())));
  }

  Result<std::unique_ptr<SystemTap>> create_system_tap() override {
    auto loop = PulseLoop::connect(kClientName);
    if (!loop) return base::Error{loop.error()};
    PulseLoop::Lock lock(*loop.value());
    auto sink = default_sink(*loop.value());
    if (!sink) return base::Error{sink.error()};
    return std::unique_ptr<SystemTap>(std::make_unique<PulseTap>(loop.value(), sink->monitor_source));
  }

  std::optional<std::vector<PlaybackStream>> playback_streams() override {
    return ask(
        [](PulseLoop& loop) -> std::optional<std::vector<PlaybackStream>> {
          auto streams = all_sink_inputs(loop);
          if (!streams) return std::nullopt;
          return std::move(streams.value());
        },
        [] { return std::nullopt; });
  }

  Result<std::unique_ptr<SystemTap>> create_application_tap(const ApplicationMatch& match) override {
    auto loop = PulseLoop::connect(kClientName);
    if (!loop) return base::Error{loop.error()};
    return make_application_tap(loop.value(), match);
  }

 private:
  // Runs ask(loop) on the shared connection with its lock held; without a
  // connection answers offline().
  template <typename Ask, typename Offline>
  auto ask(Ask ask, Offline offline) -> decltype(ask(std::declval<PulseLoop&>())) {
    std::lock_guard guard(mutex_);
    PulseLoop* loop = session();
    if (!loop) return offline();
    PulseLoop::Lock lock(*loop);
    return ask(*loop);
  }

  // The shared connection for device questions, made again after a failure
  // (the server restarts when the user's session does). mutex_ held.
  PulseLoop* session() {
    if (query_) {
      PulseLoop::Lock lock(*query_);
      if (query_->connected()) return query_.get();
    }
    query_.reset();
    auto loop = PulseLoop::connect(kClientName);
    if (!loop) {
      connect_error_ = loop.error();
      return nullptr;
    }
    query_ = loop.value();
    return query_.get();
  }

  std::mutex mutex_;  // guards query_ and connect_error_
  std::shared_ptr<PulseLoop> query_;
  std::string connect_error_;
};

constinit ServiceSlot<AudioSystem, PulseAudioSystem> slot;

}  // namespace

std::shared_ptr<AudioSystem> audio_system() { return slot.get(); }
void use_audio_system(std::shared_ptr<AudioSystem> system) { slot.set(std::move(system)); }
std::unique_ptr<AudioSystem> make_pulse_audio_system() { return std::make_unique<PulseAudioSystem>(); }

}  // namespace os
