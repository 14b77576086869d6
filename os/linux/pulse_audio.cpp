// The audio services over libpulse. Device questions share one connection;
// each stream and the system tap get a connection (and event thread) of their
// own, so a slow consumer on one never delays the other.
//
// The system tap maps onto the server like this: the tap is the default
// output's monitor source, its format is mono float at the monitor's rate (the
// server mixes down), the capture device is a record stream on that monitor,
// the IO proc is that stream's read callback and starting the device uncorks
// the stream.
#include <pulse/pulseaudio.h>

#include <atomic>
#include <mutex>

#include "os/audio.h"
#include "os/linux/pulse_app_tap.h"
#include "os/linux/pulse_loop.h"
#include "os/linux/pulse_queries.h"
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

// A record stream on one source with a short fragment. The data callback runs
// on the loop's thread.
class RecordStream {
 public:
  using OnData = std::function<void(const void*, std::size_t)>;
  using OnFailure = std::function<void(const std::string&)>;

  RecordStream(std::shared_ptr<PulseLoop> loop, pa_stream* stream) : loop_(std::move(loop)), stream_(stream) {}
  ~RecordStream() {
    PulseLoop::Lock lock(*loop_);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    if (connected_) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }

  // Connects corked, so nothing arrives before start(). Lock must not be held.
  base::Result<void> connect(const std::string& source, pa_usec_t fragment, OnData on_data, OnFailure on_failure) {
    on_data_ = std::move(on_data);
    on_failure_ = std::move(on_failure);
    PulseLoop::Lock lock(*loop_);
    pa_stream_set_state_callback(
        stream_, [](pa_stream* s, void* user) { static_cast<RecordStream*>(user)->state_changed(s); }, this);
    pa_stream_set_read_callback(
        stream_, [](pa_stream* s, std::size_t, void* user) { static_cast<RecordStream*>(user)->readable(s); }, this);
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(fragment, pa_stream_get_sample_spec(stream_)));
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(stream_, source.c_str(), &attr, flags) < 0) return base::Error{loop_->last_error()};
    connected_ = true;
    bool ready = loop_->wait([this] {
      auto state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
    });
    if (!ready || pa_stream_get_state(stream_) != PA_STREAM_READY) return base::Error{loop_->last_error()};
    return {};
  }

  base::Result<void> uncork() {
    PulseLoop::Lock lock(*loop_);
    struct Op {
      PulseLoop* loop;
      bool done = false;
      bool success = false;
    } op_state{loop_.get()};
    auto* op = pa_stream_cork(
        stream_, 0,
        [](pa_stream*, int success, void* user) {
          auto* o = static_cast<Op*>(user);
          o->success = success != 0;
          o->done = true;
          o->loop->signal();
        },
        &op_state);
    if (!finish(*loop_, op, op_state.done) || !op_state.success) return base::Error{loop_->last_error()};
    return {};
  }

  bool lost() const { return lost_.load(std::memory_order_acquire); }

 private:
  void state_changed(pa_stream* s) {
    auto state = pa_stream_get_state(s);
    if ((state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) && ready_once_) {
      lost_.store(true, std::memory_order_release);
      if (state == PA_STREAM_FAILED && on_failure_) on_failure_(loop_->last_error());
    }
    if (state == PA_STREAM_READY) ready_once_ = true;
    loop_->signal();
  }

  void readable(pa_stream* s) {
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
      // A hole (data null) is audio the server lost: there is nothing to hand on.
      if (data) on_data_(data, bytes);
      pa_stream_drop(s);
    }
  }

  std::shared_ptr<PulseLoop> loop_;
  pa_stream* stream_;
  bool connected_ = false;
  bool ready_once_ = false;
  std::atomic<bool> lost_{false};
  OnData on_data_;
  OnFailure on_failure_;
};

class PulseInputStream final : public InputStream {
 public:
  explicit PulseInputStream(std::unique_ptr<RecordStream> stream) : stream_(std::move(stream)) {}
  Result<void> start() override { return stream_->uncork(); }

 private:
  std::unique_ptr<RecordStream> stream_;
};

class PulseCaptureDevice final : public CaptureDevice {
 public:
  PulseCaptureDevice(std::shared_ptr<PulseLoop> loop, pa_stream* stream, std::string monitor, std::uint32_t rate)
      : stream_(std::make_unique<RecordStream>(std::move(loop), stream)), monitor_(std::move(monitor)), rate_(rate) {}

  Result<void> create_io_proc(IoProc proc, void* context) override {
    return stream_->connect(
        monitor_, kTapFragment,
        [proc, context](const void* data, std::size_t bytes) {
          CaptureBuffer buffer{data, static_cast<std::uint32_t>(bytes)};
          proc(CaptureBuffers{&buffer, 1}, context);
        },
        nullptr);
  }
  Result<void> start() override { return stream_->uncork(); }
  // The server converts to the rate the stream was made with, whatever the
  // monitor runs at later.
  std::optional<double> nominal_sample_rate() override { return static_cast<double>(rate_); }
  bool lost() const override { return stream_->lost(); }

 private:
  std::unique_ptr<RecordStream> stream_;
  std::string monitor_;
  std::uint32_t rate_;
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
    std::uint32_t rate = 0;
    {
      PulseLoop::Lock lock(*loop_);
      auto source = source_by_name(*loop_, spec.tap_uid);
      if (!source) return base::Error{source.error()};
      rate = source->spec.rate;
    }
    pa_sample_spec sample{PA_SAMPLE_FLOAT32NE, rate, 1};
    PulseLoop::Lock lock(*loop_);
    auto stream = new_stream(*loop_, spec.name.c_str(), sample);
    if (!stream) return base::Error{stream.error()};
    return std::unique_ptr<CaptureDevice>(
        std::make_unique<PulseCaptureDevice>(loop_, stream.value(), spec.tap_uid, rate));
  }

 private:
  std::shared_ptr<PulseLoop> loop_;
  std::string monitor_;
};

class PulseAudioSystem final : public AudioSystem {
 public:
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
    auto loop = PulseLoop::connect(kClientName);
    if (!loop) return base::Error{loop.error()};
    pa_sample_spec spec{*format, config.sample_rate, static_cast<std::uint8_t>(config.channels)};
    auto raw = [&] {
      PulseLoop::Lock lock(*loop.value());
      return new_stream(*loop.value(), "Microphone", spec);
    }();
    if (!raw) return base::Error{raw.error()};
    auto stream = std::make_unique<RecordStream>(loop.value(), raw.value());
    pa_usec_t fragment = config.fragment_frames && config.sample_rate
                             ? static_cast<pa_usec_t>(config.fragment_frames) * PA_USEC_PER_SEC / config.sample_rate
                             : kMicFragment;
    auto connected = stream->connect(device.key, fragment, std::move(on_data), std::move(on_error));
    if (!connected) return base::Error{connected.error()};
    return std::unique_ptr<InputStream>(std::make_unique<PulseInputStream>(std::move(stream)));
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
