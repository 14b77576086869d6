#include "os/linux/pulse_app_tap.h"

#include <atomic>
#include <vector>

#include "os/linux/pulse_queries.h"
#include "os/linux/stream_mixer.h"

namespace os::pulse {
namespace {

constexpr pa_usec_t kFragment = 20 * PA_USEC_PER_MSEC;
// How far one of several streams may lag before it counts as silent.
constexpr pa_usec_t kMaxLag = 200 * PA_USEC_PER_MSEC;

// Records the matching sink inputs. Everything but the constructor, start()
// and lost() runs on the loop's thread or with the loop's lock held, which
// serialises it; the IO proc runs on the loop's thread.
class ApplicationCaptureDevice final : public CaptureDevice {
 public:
  ApplicationCaptureDevice(std::shared_ptr<PulseLoop> loop, ApplicationMatch match, std::uint32_t rate,
                           std::string name)
      : loop_(std::move(loop)),
        match_(std::move(match)),
        rate_(rate),
        name_(std::move(name)),
        mixer_(static_cast<std::size_t>(kMaxLag * rate / PA_USEC_PER_SEC)) {}

  ~ApplicationCaptureDevice() override {
    PulseLoop::Lock lock(*loop_);
    pa_context_set_subscribe_callback(loop_->context(), nullptr, nullptr);
    for (auto* op : operations_) {
      pa_operation_cancel(op);
      pa_operation_unref(op);
    }
    for (auto& entry : streams_) release(entry->stream);
  }

  Result<void> create_io_proc(IoProc proc, void* context) override {
    PulseLoop::Lock lock(*loop_);
    proc_ = proc;
    context_ = context;
    pa_context_set_subscribe_callback(
        loop_->context(),
        [](pa_context*, pa_subscription_event_type_t type, std::uint32_t index, void* user) {
          auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
          auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
          // A stream moved to another output ends our monitor of it and
          // shows up as a change: it is picked up again like a new one.
          if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT &&
              (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_CHANGE))
            static_cast<ApplicationCaptureDevice*>(user)->look_at(index);
        },
        this);
    bool subscribed = false;
    auto* op = pa_context_subscribe(
        loop_->context(), PA_SUBSCRIPTION_MASK_SINK_INPUT,
        [](pa_context*, int, void* user) {
          auto* self = static_cast<ApplicationCaptureDevice*>(user);
          self->subscribed_ = true;
          self->loop_->signal();
        },
        this);
    subscribed = finish(*loop_, op, subscribed_);
    if (!subscribed) return base::Error{loop_->last_error()};
    // Streams that play already; those that come later arrive as events.
    auto streams = all_sink_inputs(*loop_);
    if (!streams) return base::Error{streams.error()};
    for (const auto& stream : streams.value())
      if (matches(match_, stream)) look_at(stream.index);
    return {};
  }

  Result<void> start() override {
    started_.store(true, std::memory_order_release);
    return {};
  }

  std::optional<double> nominal_sample_rate() override { return static_cast<double>(rate_); }
  bool lost() const override { return lost_.load(std::memory_order_acquire); }

 private:
  struct Entry {
    ApplicationCaptureDevice* owner;
    std::uint32_t sink_input;
    pa_stream* stream = nullptr;
    bool ended = false;  // the server ended the monitor stream
  };

  static void release(pa_stream* stream) {
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
  }

  void track(pa_operation* op) {
    if (!op) return;
    std::erase_if(operations_, [](pa_operation* done) {
      if (pa_operation_get_state(done) == PA_OPERATION_RUNNING) return false;
      pa_operation_unref(done);
      return true;
    });
    operations_.push_back(op);
  }

  // A sink input on its way to being recorded; freed when it is attached
  // or turns out not to be ours, or with the device.
  struct Lookup {
    ApplicationCaptureDevice* owner;
    std::uint32_t sink_input = PA_INVALID_INDEX;
  };

  void forget(Lookup* lookup) {
    std::erase_if(lookups_, [lookup](const auto& held) { return held.get() == lookup; });
  }

  // A sink input that may be ours: read its owner, then the sink it plays on.
  void look_at(std::uint32_t sink_input) {
    auto* lookup = lookups_.emplace_back(std::make_unique<Lookup>(Lookup{this, sink_input})).get();
    track(pa_context_get_sink_input_info(
        loop_->context(), sink_input,
        [](pa_context* context, const pa_sink_input_info* info, int eol, void* user) {
          if (eol > 0) return;  // the end of a list that was answered already
          auto* lookup = static_cast<Lookup*>(user);
          auto* self = lookup->owner;
          if (eol < 0 || !info || !matches(self->match_, playback_stream_of(info))) return self->forget(lookup);
          self->track(pa_context_get_sink_info_by_index(
              context, info->sink,
              [](pa_context*, const pa_sink_info* sink, int eol, void* user) {
                if (eol > 0) return;
                auto* lookup = static_cast<Lookup*>(user);
                auto* self = lookup->owner;
                if (eol == 0 && sink && sink->monitor_source_name)
                  self->attach(lookup->sink_input, sink->monitor_source_name);
                self->forget(lookup);
              },
              lookup));
        },
        lookup));
  }

  void attach(std::uint32_t sink_input, const char* monitor) {
    for (const auto& entry : streams_)
      if (entry->sink_input == sink_input && !entry->ended) return;
    std::erase_if(streams_, [](const auto& entry) {
      if (!entry->ended) return false;
      release(entry->stream);
      return true;
    });
    pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, rate_, 1};
    auto stream = new_stream(*loop_, name_.c_str(), spec);
    if (!stream) return;
    auto entry = std::make_unique<Entry>(Entry{this, sink_input, stream.value()});
    pa_stream_set_monitor_stream(entry->stream, sink_input);
    pa_stream_set_read_callback(
        entry->stream,
        [](pa_stream* s, std::size_t, void* user) { static_cast<Entry*>(user)->owner->readable(s, user); },
        entry.get());
    pa_stream_set_state_callback(
        entry->stream,
        [](pa_stream* s, void* user) {
          auto* entry = static_cast<Entry*>(user);
          auto state = pa_stream_get_state(s);
          if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) return;
          // The sink input ended (or moved): its sound is gone from the mix.
          entry->ended = true;
          entry->owner->mixer_.remove(entry->sink_input);
          if (!entry->owner->loop_->connected()) entry->owner->lost_.store(true, std::memory_order_release);
        },
        entry.get());
    pa_buffer_attr attr;
    attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragment, &spec));
    if (pa_stream_connect_record(entry->stream, monitor, &attr, PA_STREAM_ADJUST_LATENCY) < 0) {
      pa_stream_unref(entry->stream);
      return;
    }
    mixer_.add(sink_input);
    streams_.push_back(std::move(entry));
  }

  void readable(pa_stream* s, void* user) {
    auto* entry = static_cast<Entry*>(user);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
      if (data && started_.load(std::memory_order_acquire)) {
        auto mixed = mixer_.push(entry->sink_input, {static_cast<const float*>(data), bytes / sizeof(float)});
        if (!mixed.empty()) {
          CaptureBuffer buffer{mixed.data(), static_cast<std::uint32_t>(mixed.size_bytes())};
          proc_(CaptureBuffers{&buffer, 1}, context_);
        }
      }
      pa_stream_drop(s);
    }
  }

  std::shared_ptr<PulseLoop> loop_;
  ApplicationMatch match_;
  std::uint32_t rate_;
  std::string name_;
  IoProc proc_ = nullptr;
  void* context_ = nullptr;
  bool subscribed_ = false;
  std::vector<std::unique_ptr<Lookup>> lookups_;
  std::vector<pa_operation*> operations_;
  std::vector<std::unique_ptr<Entry>> streams_;
  StreamMixer mixer_;
  std::atomic<bool> started_{false};
  std::atomic<bool> lost_{false};
};

class PulseApplicationTap final : public SystemTap {
 public:
  PulseApplicationTap(std::shared_ptr<PulseLoop> loop, ApplicationMatch match)
      : loop_(std::move(loop)), match_(std::move(match)) {}

  std::string uid() override {
    if (match_.binary) return "application:" + *match_.binary;
    return "application:" + std::to_string(match_.pid.value_or(0));
  }

  Result<TapFormat> format() override {
    auto rate = output_rate();
    if (!rate) return base::Error{rate.error()};
    return TapFormat{SampleFormat::kFloat32, 1, true, static_cast<double>(rate.value())};
  }

  Result<std::unique_ptr<CaptureDevice>> create_capture_device(const CaptureDeviceSpec& spec) override {
    auto rate = output_rate();
    if (!rate) return base::Error{rate.error()};
    return std::unique_ptr<CaptureDevice>(
        std::make_unique<ApplicationCaptureDevice>(loop_, match_, rate.value(), spec.name));
  }

 private:
  // Streams are recorded at the default output's rate, whatever they play at.
  base::Result<std::uint32_t> output_rate() {
    PulseLoop::Lock lock(*loop_);
    auto sink = default_sink(*loop_);
    if (!sink) return base::Error{sink.error()};
    return sink->spec.rate;
  }

  std::shared_ptr<PulseLoop> loop_;
  ApplicationMatch match_;
};

}  // namespace

std::unique_ptr<SystemTap> make_application_tap(std::shared_ptr<PulseLoop> loop, const ApplicationMatch& match) {
  return std::make_unique<PulseApplicationTap>(std::move(loop), match);
}

}  // namespace os::pulse
