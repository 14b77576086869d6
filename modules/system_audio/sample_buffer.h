#pragma once

#include <cstddef>
#include <cstdint>

#include "os/audio.h"

namespace system_audio {

// One buffer of a stream of interleaved samples; data may be null (nothing
// readable).
struct SampleBuffer {
  const void* data = nullptr;
  std::size_t bytes = 0;
  os::SampleFormat format = os::SampleFormat::kFloat32;
  std::uint32_t channels = 1;
  double sampleRate = 0;
};

}  // namespace system_audio
