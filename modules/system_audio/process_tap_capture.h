// The capture engine: a tap on the sound server's output (all of it, or one
// application's streams), a private capture device on it and an IO proc that
// hands 16-bit mono samples at the tap's rate to one callback. One capture at
// a time, in the one process-wide instance.
//
// Threads: startCapture and stopCapture run on the operation thread only
// (operation_queue.h), one at a time. The IO proc runs on the sound server's
// thread and reads tapFormat_ and audioCallback_, which change only while no
// capture device exists.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "modules/system_audio/capture_callback.h"
#include "os/audio.h"

namespace system_audio {

// What to tap: everything the default output plays, or one application.
struct TapTarget {
  bool captureAll = false;
  os::ApplicationMatch application;  // when not captureAll
};

class ProcessTapCapture {
 public:
  static ProcessTapCapture& shared();

  // Stops a running capture first. True when the capture device runs; on a
  // failure everything made so far is released again.
  bool startCapture(const TapTarget& target, CaptureCallback callback);
  // Releases everything; does nothing (and logs nothing) when idle. Once it
  // returns, the callback is not called any more.
  void stopCapture();
  bool isCapturing() const { return isCapturing_; }

 private:
  ProcessTapCapture() = default;
  static void processTapIOProc(const os::CaptureBuffers& input, void* context);
  void handleInputData(const os::CaptureBuffers& input);
  void cleanup();

  std::shared_ptr<os::AudioSystem> system_;  // the one the capture runs on
  std::unique_ptr<os::SystemTap> tap_;
  std::unique_ptr<os::CaptureDevice> device_;
  bool isCapturing_ = false;
  std::optional<os::TapFormat> tapFormat_;
  CaptureCallback audioCallback_;
  std::vector<std::int16_t> samples_;  // the IO proc's, reused from call to call
};

}  // namespace system_audio
