#include "host/audio/sample_convert.h"

#include <cstdint>
#include <cstring>

namespace host::audio {
namespace {

template <typename T>
T read_at(const unsigned char* bytes, std::size_t index) {
  T value;
  std::memcpy(&value, bytes + index * sizeof(T), sizeof(T));
  return value;
}

}  // namespace

std::size_t sample_size(os::SampleFormat format) {
  switch (format) {
    case os::SampleFormat::kFloat32:
    case os::SampleFormat::kInt32:
      return 4;
    case os::SampleFormat::kFloat64:
      return 8;
    case os::SampleFormat::kInt16:
    case os::SampleFormat::kUInt16:
      return 2;
    case os::SampleFormat::kOther:
      return 0;
  }
  return 0;
}

std::size_t convert_samples(os::SampleFormat format, const void* bytes, std::size_t count, float* out) {
  const auto* in = static_cast<const unsigned char*>(bytes);
  switch (format) {
    case os::SampleFormat::kFloat32:
      std::memcpy(out, in, count * sizeof(float));
      return count;
    case os::SampleFormat::kFloat64:
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(read_at<double>(in, i));
      return count;
    case os::SampleFormat::kInt16:
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(read_at<std::int16_t>(in, i)) / 32768.0f;
      return count;
    case os::SampleFormat::kInt32:
      for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(read_at<std::int32_t>(in, i)) * (1.0f / 2147483648.0f);
      return count;
    case os::SampleFormat::kUInt16:
      for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float>(read_at<std::uint16_t>(in, i)) / 65535.0f * 2.0f - 1.0f;
      return count;
    case os::SampleFormat::kOther:
      return 0;
  }
  return 0;
}

void downmix(std::span<const float> interleaved, std::size_t channels, std::vector<float>& out) {
  if (channels <= 1) {
    out.assign(interleaved.begin(), interleaved.end());
    return;
  }
  std::size_t frames = interleaved.size() / channels;
  out.resize(frames);
  const float divisor = static_cast<float>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    const float* frame = interleaved.data() + f * channels;
    for (std::size_t c = 0; c < channels; ++c) sum += frame[c];
    out[f] = sum / divisor;
  }
}

}  // namespace host::audio
