#include "os/linux/pulse_record_stream.h"

#include "os/linux/pulse_queries.h"

namespace os::pulse {

RecordStream::~RecordStream() {
  PulseLoop::Lock lock(*loop_);
  pa_stream_set_read_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  if (connected_) pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
}

base::Result<void> RecordStream::connect(const std::string& source, pa_usec_t fragment, OnData on_data,
                                         OnFailure on_failure, bool pinned, OnStateChange on_state_change) {
  on_data_ = std::move(on_data);
  on_failure_ = std::move(on_failure);
  on_state_change_ = std::move(on_state_change);
  PulseLoop::Lock lock(*loop_);
  pa_stream_set_state_callback(
      stream_, [](pa_stream* s, void* user) { static_cast<RecordStream*>(user)->state_changed(s); }, this);
  pa_stream_set_read_callback(
      stream_, [](pa_stream* s, std::size_t, void* user) { static_cast<RecordStream*>(user)->readable(s); }, this);
  pa_buffer_attr attr;
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(fragment, pa_stream_get_sample_spec(stream_)));
  auto flags = PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY;
  if (pinned) flags |= PA_STREAM_DONT_MOVE;
  if (pa_stream_connect_record(stream_, source.c_str(), &attr, static_cast<pa_stream_flags_t>(flags)) < 0)
    return base::Error{loop_->last_error()};
  connected_ = true;
  bool ready = loop_->wait([this] {
    auto state = pa_stream_get_state(stream_);
    return state == PA_STREAM_READY || state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
  });
  if (!ready || pa_stream_get_state(stream_) != PA_STREAM_READY) return base::Error{loop_->last_error()};
  return {};
}

base::Result<void> RecordStream::uncork() {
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

void RecordStream::state_changed(pa_stream* s) {
  auto state = pa_stream_get_state(s);
  if ((state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) && ready_once_) {
    lost_.store(true, std::memory_order_release);
    if (state == PA_STREAM_FAILED && on_failure_) on_failure_(loop_->last_error());
  }
  if (state == PA_STREAM_READY) ready_once_ = true;
  if (on_state_change_) on_state_change_();
  loop_->signal();
}

void RecordStream::readable(pa_stream* s) {
  const void* data = nullptr;
  std::size_t bytes = 0;
  while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
    // A hole (data null) is audio the server lost: there is nothing to hand on.
    if (data) on_data_(data, bytes);
    pa_stream_drop(s);
  }
}

}  // namespace os::pulse
