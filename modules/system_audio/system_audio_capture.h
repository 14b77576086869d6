// The front for system audio: lists the applications that play sound, checks
// that the platform can tap them, and starts (one application, or all system
// audio) and stops the capture of ProcessTapCapture.
//
// On this platform an application is a client of the sound server with
// playback streams: its program's file name is its bundle id, the name it
// gives the server its name.
//
// Threads: the operations run on the operation thread only; isCapturing()
// may be read from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "modules/system_audio/capture_callback.h"
#include "modules/system_audio/entries_json.h"

namespace system_audio {

class SystemAudioCapture {
 public:
  static SystemAudioCapture& shared();

  // Applications with a bundle id and a name, each once (its first stream's
  // process), system interface processes left out, sorted by name ignoring case.
  std::vector<AudioApp> listAudioApps();
  bool startCapture(const std::string& bundleId, CaptureCallback callback);
  bool startCaptureAllAudio(CaptureCallback callback);
  void stopCapture();
  bool isCapturing() const { return isCapturing_.load(); }

 private:
  SystemAudioCapture() = default;
  bool stop_before_start();

  std::atomic<bool> isCapturing_{false};
};

// Whether this system can tap applications' sound; true unless a test says
// otherwise. Asked at every start and stop.
void set_process_tap_supported(std::function<bool()> supported);

}  // namespace system_audio
