// A record stream on one source of one connection, with a short fragment.
// It connects corked, so nothing arrives before uncork(). The data callback
// runs on the loop's thread.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "os/linux/pulse_loop.h"

namespace os::pulse {

class RecordStream {
 public:
  using OnData = std::function<void(const void*, std::size_t)>;
  // The stream failed after it had run (the server ended it, or went away).
  using OnFailure = std::function<void(const std::string&)>;
  // Called on the loop's thread whenever the stream's state changes.
  using OnStateChange = std::function<void()>;

  RecordStream(std::shared_ptr<PulseLoop> loop, pa_stream* stream) : loop_(std::move(loop)), stream_(stream) {}
  ~RecordStream();
  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;

  // Lock must not be held. With pinned, the server may not move the stream
  // to another source: it ends the stream instead when the source goes.
  base::Result<void> connect(const std::string& source, pa_usec_t fragment, OnData on_data, OnFailure on_failure,
                             bool pinned = false, OnStateChange on_state_change = nullptr);
  // Lock must not be held.
  base::Result<void> uncork();

  // True once the stream ended after it had run.
  bool lost() const { return lost_.load(std::memory_order_acquire); }

 private:
  void state_changed(pa_stream* s);
  void readable(pa_stream* s);

  std::shared_ptr<PulseLoop> loop_;
  pa_stream* stream_;
  bool connected_ = false;
  bool ready_once_ = false;
  std::atomic<bool> lost_{false};
  OnData on_data_;
  OnFailure on_failure_;
  OnStateChange on_state_change_;
};

}  // namespace os::pulse
