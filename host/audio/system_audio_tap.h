// Capture of everything the machine plays: a tap on the output wrapped in a
// private capture device named "TolvekAudioTap", feeding the sample path of
// system_audio_path.h. Made by the first start and kept while its sound server
// lasts (the device follows the default output by itself); stopping only
// pauses the events. When the server goes away and comes back, the page is
// told through the sink ("audio-capture-lost", "audio-capture-restored").
//
// Threads: the commands run on the audio commands' own thread. The slot's
// lock is held across the whole set-up.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "base/result.h"
#include "host/audio/system_audio_path.h"
#include "os/audio.h"

namespace host::audio {

inline constexpr const char* kCaptureDeviceName = "TolvekAudioTap";

struct SpeakerStreamHandle {
  std::shared_ptr<SystemAudioShared> shared;  // the reader's stop flag, the ring, the rate
  std::unique_ptr<os::SystemTap> tap;
  std::unique_ptr<TapCtx> context;
  std::unique_ptr<os::CaptureDevice> device;  // runs the IO proc
  std::thread reader;

  // Stops the device (and so the IO proc), then the tap, then the reader.
  ~SpeakerStreamHandle();
};

struct SpeakerStreamSlot {
  std::mutex mutex;
  std::unique_ptr<SpeakerStreamHandle> handle;  // guarded by mutex
};

// Makes the capture, or resumes the one already made; its audio becomes
// events through events.
base::Result<void> start_system_audio_tap(SpeakerStreamSlot& slot, AudioEventSink& events);
bool is_system_audio_capturing(SpeakerStreamSlot& slot);
// Pauses delivery and empties the sink (which silences the microphone's
// events too, until the next start command).
void stop_audio_capture(SpeakerStreamSlot& slot, AudioEventSink& events);

}  // namespace host::audio
