#include "modules/system_audio/audio_stream_output.h"

#include <algorithm>

#include "modules/system_audio/tap_conversion.h"

namespace system_audio {

void AudioStreamOutput::did_output(const SampleBuffer& buffer) {
  if (!buffer.data || !callback_) return;
  const std::uint32_t channels = std::max<std::uint32_t>(buffer.channels, 1);
  std::size_t count = 0;
  if (buffer.format == os::SampleFormat::kFloat32) {
    os::CaptureBuffer data{buffer.data, static_cast<std::uint32_t>(buffer.bytes)};
    count = tap_to_mono16({&data, 1}, {os::SampleFormat::kFloat32, channels, true, buffer.sampleRate}, samples_);
  } else if (buffer.format == os::SampleFormat::kInt16) {
    const auto* in = static_cast<const std::int16_t*>(buffer.data);
    count = buffer.bytes / sizeof(std::int16_t) / channels;
    samples_.resize(std::max(samples_.size(), count));
    for (std::size_t i = 0; i < count; ++i) {
      std::int32_t sum = 0;
      for (std::uint32_t c = 0; c < channels; ++c) sum += in[i * channels + c];
      samples_[i] = static_cast<std::int16_t>(sum / static_cast<std::int32_t>(channels));
    }
  }
  if (count == 0) return;
  callback_(reinterpret_cast<const std::uint8_t*>(samples_.data()), static_cast<std::int32_t>(count * 2),
            static_cast<std::int32_t>(buffer.sampleRate));
}

}  // namespace system_audio
