#include "modules/system_audio/tap_conversion.h"

#include <algorithm>
#include <cmath>

namespace system_audio {

std::int16_t to_int16(float average) {
  if (std::isnan(average)) return 0;
  float clamped = std::max(-1.0f, std::min(1.0f, average));
  return static_cast<std::int16_t>(clamped * 32767.0f);
}

std::size_t tap_to_mono16(const os::CaptureBuffers& input, const os::TapFormat& format,
                          std::vector<std::int16_t>& out) {
  if (format.format != os::SampleFormat::kFloat32 || input.count == 0) return 0;
  const std::size_t channels = std::max<std::uint32_t>(format.channels, 1);
  const bool planar = !format.interleaved && channels > 1;

  std::size_t frames = 0;
  if (planar) {
    if (input.count < channels) return 0;
    frames = SIZE_MAX;
    for (std::size_t c = 0; c < channels; ++c) {
      if (!input.buffers[c].data) return 0;
      frames = std::min<std::size_t>(frames, input.buffers[c].bytes / sizeof(float));
    }
  } else {
    if (!input.buffers[0].data) return 0;
    frames = input.buffers[0].bytes / sizeof(float) / channels;
  }
  if (out.size() < frames) out.resize(frames);

  for (std::size_t i = 0; i < frames; ++i) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c) {
      const auto* samples = static_cast<const float*>(input.buffers[planar ? c : 0].data);
      sum += planar ? samples[i] : samples[i * channels + c];
    }
    out[i] = to_int16(sum / static_cast<float>(channels));
  }
  return frames;
}

}  // namespace system_audio
