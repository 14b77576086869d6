// Raw device samples to floats, and interleaved channels to mono.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "os/audio.h"

namespace host::audio {

// Bytes per sample; 0 for a format we do not read.
std::size_t sample_size(os::SampleFormat format);

// Converts count samples read from bytes (any alignment) into out:
//   32-bit float as is, 64-bit float narrowed, 16-bit signed s / 32768,
//   32-bit signed s / 2^31, 16-bit unsigned (s / 65535) * 2 - 1.
// Returns count, or 0 for a format we do not read.
std::size_t convert_samples(os::SampleFormat format, const void* bytes, std::size_t count, float* out);

// Mean of each frame's channels; a trailing partial frame is dropped. With
// 0 or 1 channel the samples are copied as they are. Replaces out.
void downmix(std::span<const float> interleaved, std::size_t channels, std::vector<float>& out);

}  // namespace host::audio
