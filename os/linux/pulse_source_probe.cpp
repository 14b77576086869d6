#include "os/linux/pulse_source_probe.h"

#include <pulse/pulseaudio.h>

namespace os::linux_audio {
namespace {
using Clock = std::chrono::steady_clock;

// Runs the loop until done() says stop or the deadline passes; false on time-out.
template <typename Done>
bool run_until(pa_mainloop* loop, Clock::time_point deadline, Done done) {
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0) return false;
    if (pa_mainloop_poll(loop) < 0) return false;
    if (pa_mainloop_dispatch(loop) < 0) return false;
  }
  return true;
}

bool context_settled(pa_context* context) {
  auto state = pa_context_get_state(context);
  return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
}

bool stream_settled(pa_stream* stream) {
  auto state = pa_stream_get_state(stream);
  return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
}

// Only an access error is a refusal (a sandbox or a policy that keeps this
// application from recording); anything else means there is nothing to
// record from, which the recording itself reports.
SourceProbe failure_of(pa_context* context) {
  return pa_context_errno(context) == PA_ERR_ACCESS ? SourceProbe::Refused : SourceProbe::Unavailable;
}
}  // namespace

SourceProbe probe_default_source(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  pa_mainloop* loop = pa_mainloop_new();
  if (!loop) return SourceProbe::Unavailable;
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tolvek");
  SourceProbe result = SourceProbe::Unavailable;
  if (!context) {
    // Nothing was asked.
  } else if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
             !run_until(loop, deadline, [&] { return context_settled(context); })) {
    result = failure_of(context);
  } else if (pa_context_get_state(context) != PA_CONTEXT_READY) {
    result = failure_of(context);
  } else {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 16000, 1};
    pa_stream* stream = pa_stream_new(context, "Microphone check", &spec, nullptr);
    // Corked: the check needs the stream to open, not any audio.
    if (stream && pa_stream_connect_record(stream, nullptr, nullptr, PA_STREAM_START_CORKED) >= 0 &&
        run_until(loop, deadline, [&] { return stream_settled(stream); })) {
      result = pa_stream_get_state(stream) == PA_STREAM_READY ? SourceProbe::Opened : failure_of(context);
      pa_stream_disconnect(stream);
    } else {
      result = failure_of(context);
    }
    if (stream) pa_stream_unref(stream);
  }
  if (context) {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
  pa_mainloop_free(loop);
  return result;
}

}  // namespace os::linux_audio
