#include "os/linux/pulse_loop.h"

#include <sys/time.h>

namespace os::pulse {

std::string describe_error(int code) { return std::string(pa_strerror(code)) + " (" + std::to_string(code) + ")"; }

base::Result<std::shared_ptr<PulseLoop>> PulseLoop::connect(const std::string& client_name) {
  std::shared_ptr<PulseLoop> self(new PulseLoop());
  self->loop_ = pa_threaded_mainloop_new();
  if (!self->loop_) return base::Error{describe_error(PA_ERR_INTERNAL)};
  self->context_ = pa_context_new(pa_threaded_mainloop_get_api(self->loop_), client_name.c_str());
  if (!self->context_) return base::Error{describe_error(PA_ERR_INTERNAL)};
  PulseLoop* raw = self.get();
  pa_context_set_state_callback(
      self->context_, [](pa_context*, void* user) { static_cast<PulseLoop*>(user)->signal(); }, raw);
  if (pa_threaded_mainloop_start(self->loop_) < 0) return base::Error{describe_error(PA_ERR_INTERNAL)};

  Lock lock(*self);
  // A desktop session starts its server itself; we never spawn one behind its back.
  if (pa_context_connect(self->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return base::Error{self->last_error()};
  bool ready = self->wait([raw] {
    auto state = pa_context_get_state(raw->context_);
    return state == PA_CONTEXT_READY;
  });
  if (!ready) {
    int code = pa_context_errno(self->context_);
    return base::Error{describe_error(code ? code : PA_ERR_TIMEOUT)};
  }
  return self;
}

PulseLoop::~PulseLoop() {
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
}

bool PulseLoop::connected() const { return pa_context_get_state(context_) == PA_CONTEXT_READY; }

std::string PulseLoop::last_error() const { return describe_error(pa_context_errno(context_)); }

bool PulseLoop::wait(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  struct Timer {
    PulseLoop* loop;
    bool fired = false;
  } timer{this};
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  timeval when{};
  gettimeofday(&when, nullptr);
  pa_timeval_add(&when, static_cast<pa_usec_t>(timeout.count()) * PA_USEC_PER_MSEC);
  pa_time_event* event = api->time_new(
      api, &when,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* user) {
        auto* t = static_cast<Timer*>(user);
        t->fired = true;
        t->loop->signal();
      },
      &timer);
  bool ok = false;
  for (;;) {
    if (done()) {
      ok = true;
      break;
    }
    auto state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED || timer.fired) break;
    pa_threaded_mainloop_wait(loop_);
  }
  api->time_free(event);
  return ok;
}

}  // namespace os::pulse
