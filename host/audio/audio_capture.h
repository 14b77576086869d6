// Everything the audio commands keep between calls, for one application: the
// microphone stream, the system-audio capture and the sink their events go
// through. Held in the application's managed state.
//
// Threads: the commands' bodies wait on the sound server, so they run on the
// capture's own thread, one after another in the order the calls came (a
// stop never overtakes the start before it); never on the main thread. The
// methods below may be called from any thread; they take turns.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/app/plugin.h"
#include "framework/runtime/thread_pool.h"
#include "host/audio/audio_events.h"
#include "host/audio/mic_capture.h"
#include "host/audio/system_audio_tap.h"

namespace host::audio {

class AudioCapture {
 public:
  AudioCapture();
  ~AudioCapture();  // waits for queued commands, then ends every capture
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Runs task on the capture's thread after every earlier one; once the
  // capture is closed, tasks are dropped.
  void submit(std::function<void()> task);

  // Events go to app from now on (every start command points them at its caller).
  void send_events_to(fw::App* app) { events_.point_at(app); }

  base::Result<MicCaptureResult> start_mic(const std::optional<std::string>& device_id);
  void stop_mic();
  bool is_mic_capturing();

  base::Result<void> start_system();
  bool is_system_capturing();
  // Pauses system audio and silences every event until the next start.
  void stop_system();

  // Ends every capture and releases the system capture; the object stays
  // usable (tests start afresh with it).
  void shutdown();
  // Finishes the queued commands, takes no more, and shuts down: for the end
  // of the application, while its events can still be sent.
  void close();

  // What the system capture's threads share, while one exists (tests).
  std::shared_ptr<SystemAudioShared> system_shared();

 private:
  std::mutex turn_;        // one operation at a time, whichever thread calls
  AudioEventSink events_;  // declared before the streams: they emit into it
  MicStreamSlot mic_;
  SpeakerStreamSlot speaker_;
  std::mutex executor_mutex_;                     // guards executor_
  std::unique_ptr<fw::SerialExecutor> executor_;  // empty once closed
};

// The application's capture, made on first use.
std::shared_ptr<AudioCapture> audio_capture(fw::App& app);

// Ends the application's captures while its events can still be sent: the
// application drops its plugins before its event hub and managed state, and
// capture threads emit until they are stopped.
std::unique_ptr<fw::Plugin> make_audio_capture_plugin();

}  // namespace host::audio
