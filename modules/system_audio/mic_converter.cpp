#include "modules/system_audio/mic_converter.h"

#include <soxr.h>

namespace system_audio {

std::uint32_t output_capacity(std::uint32_t frames, double native_rate) {
  return static_cast<std::uint32_t>(frames * (static_cast<double>(kMicTargetRate) / native_rate));
}

base::Result<std::unique_ptr<MicConverter>> MicConverter::create(double native_rate, std::uint32_t channels) {
  if (!(native_rate > 0) || channels == 0) return base::Error{"no audio format to convert from"};
  soxr_error_t error = nullptr;
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
  soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_t resampler = soxr_create(native_rate, kMicTargetRate, 1, &error, &io, &quality, nullptr);
  if (error || !resampler) return base::Error{error ? error : "the resampler cannot be made"};
  return std::unique_ptr<MicConverter>(new MicConverter(resampler, native_rate, channels));
}

MicConverter::~MicConverter() { soxr_delete(resampler_); }

base::Result<std::span<const std::int16_t>> MicConverter::convert(std::span<const float> interleaved) {
  const std::size_t frames = interleaved.size() / channels_;
  mono_.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels_; ++c) sum += interleaved[i * channels_ + c];
    mono_[i] = sum / static_cast<float>(channels_);
  }
  // One frame more than the buffer's share, so the fraction the truncated
  // capacity leaves behind drains instead of building up as delay.
  out_.resize(output_capacity(static_cast<std::uint32_t>(frames), rate_) + 1);
  std::size_t used = 0, produced = 0;
  soxr_error_t error = soxr_process(resampler_, mono_.data(), frames, &used, out_.data(), out_.size(), &produced);
  if (error) return base::Error{error};
  return std::span<const std::int16_t>(out_.data(), produced);
}

}  // namespace system_audio
