// The microphone's conversion: interleaved float frames down-mixed to mono
// (the channels' average), then resampled to 16 kHz 16-bit by one streaming
// resampler per capture, whose state carries over from buffer to buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/result.h"

struct soxr;

namespace system_audio {

inline constexpr std::int32_t kMicTargetRate = 16000;

// Room for one buffer's output: frames × 16000 ÷ rate, truncated.
std::uint32_t output_capacity(std::uint32_t frames, double native_rate);

class MicConverter {
 public:
  // Fails for a rate or channel count no device has (0).
  static base::Result<std::unique_ptr<MicConverter>> create(double native_rate, std::uint32_t channels);
  ~MicConverter();
  MicConverter(const MicConverter&) = delete;
  MicConverter& operator=(const MicConverter&) = delete;

  // Converts the whole frames of one buffer, each exactly once. The samples
  // stay valid until the next call; an error text when the resampler fails.
  base::Result<std::span<const std::int16_t>> convert(std::span<const float> interleaved);

 private:
  MicConverter(soxr* resampler, double rate, std::uint32_t channels)
      : resampler_(resampler), rate_(rate), channels_(channels) {}

  soxr* resampler_;
  double rate_;
  std::uint32_t channels_;
  std::vector<float> mono_;
  std::vector<std::int16_t> out_;
};

}  // namespace system_audio
