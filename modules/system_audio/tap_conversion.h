// What the tap's IO proc delivers, turned into the module's 16-bit mono.
#pragma once

#include <cstdint>
#include <vector>

#include "os/audio.h"

namespace system_audio {

// One frame's average as a 16-bit sample: clamped to [-1, 1], times 32767,
// fraction dropped (so -1 gives -32767, never -32768); not a number gives 0.
std::int16_t to_int16(float average);

// Mixes one IO proc call of 32-bit float samples down to mono: interleaved
// frames from the first buffer, or one buffer per channel when planar. Only
// whole frames inside the buffers count. Writes the samples to `out` (grown
// as needed) and answers their number; 0 for any other sample format or a
// buffer without data.
std::size_t tap_to_mono16(const os::CaptureBuffers& input, const os::TapFormat& format, std::vector<std::int16_t>& out);

}  // namespace system_audio
