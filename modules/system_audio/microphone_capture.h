// The microphone: records an input device of the sound server in 4,096-frame
// buffers, converts each to 16 kHz 16-bit mono and hands it to one callback
// on the server's thread. Also lists the input devices.
//
// Threads: the operations may be called from any thread; a mutex serialises
// them. Destroying the stream (stop) waits for a running buffer, so no
// callback of a capture runs after its stop returns.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modules/system_audio/capture_callback.h"
#include "modules/system_audio/entries_json.h"

namespace system_audio {

inline constexpr const char* kMicIdPrefix = "macos_mic_";

class MicrophoneCapture {
 public:
  static MicrophoneCapture& shared();

  // Input devices (monitors of outputs are not inputs), named by the
  // server's number for them.
  std::vector<MicDevice> listMicDevices();
  // Records the device the id names, or the default input when there is no
  // id or it names no device. True when the stream runs.
  bool startCapture(const std::optional<std::string>& deviceId, CaptureCallback callback);
  // Always logs its line, also when nothing runs.
  void stopCapture();
  bool isActivelyCapturing() const;

 private:
  struct Session;
  MicrophoneCapture();
  ~MicrophoneCapture();
  void stop_locked();

  mutable std::mutex mutex_;  // guards session_
  std::unique_ptr<Session> session_;
};

}  // namespace system_audio
