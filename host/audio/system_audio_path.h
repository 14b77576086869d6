// The path of system-audio samples: the IO proc on the capture device's
// real-time thread mixes each buffer down to mono floats and pushes them into
// a ring; a reader thread drains the ring in blocks of at most 1,024 samples,
// resamples them to 16 kHz and emits "system-audio-data".
//
// The IO proc takes no lock and allocates nothing. The active flag is
// written by the commands and read by both threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "host/audio/audio_events.h"
#include "host/audio/sample_ring.h"
#include "os/audio.h"

namespace host::audio {

inline constexpr std::size_t kRingCapacity = 262144;
inline constexpr std::size_t kScratchSamples = 8192;
inline constexpr std::size_t kReaderBlock = 1024;

// What the IO proc and the reader share; the capture handle keeps it too.
struct SystemAudioShared {
  explicit SystemAudioShared(AudioEventSink* events = nullptr) : events(events) {}

  // True while "system-audio-data" is wanted. While false, captured audio is
  // dropped and the reader rests.
  std::atomic<bool> active{false};
  AudioEventSink* events;  // where the reader emits; outlives the reader
  SampleRing ring{kRingCapacity};
  std::atomic<std::uint32_t> sample_rate{0};  // Hz of the samples in the ring
  std::atomic<bool> stop{false};              // ends the reader
  // Where the ring stood when delivery last resumed: older samples were
  // captured before the pause and are never emitted. The position is stored
  // before the generation is bumped, and read after it.
  std::atomic<std::uint64_t> resume_position{0};
  std::atomic<std::uint64_t> resume_generation{0};
};

// The IO proc's context; it must not move while the device runs.
struct TapCtx {
  std::array<float, kScratchSamples> scratch{};
  os::TapFormat format;
  SampleRing* producer = nullptr;                     // the ring's producer end
  const std::atomic<bool>* active = nullptr;          // shared with the reader
  std::atomic<std::uint32_t>* sample_rate = nullptr;  // shared with the reader
  os::CaptureDevice* device = nullptr;                // asked for its current rate
};

// The IO proc: context is a TapCtx.
void system_audio_io_proc(const os::CaptureBuffers& input, void* context);

// The reader thread's body; returns once shared->stop is set.
void run_system_audio_reader(std::shared_ptr<SystemAudioShared> shared);

}  // namespace host::audio
