#include "host/audio/resampler.h"

#include <soxr.h>

#include <algorithm>

#include "host/audio/audio_events.h"

namespace host::audio {

StreamResampler::~StreamResampler() {
  if (soxr_) soxr_delete(soxr_);
}

void StreamResampler::resample_to_16k(std::span<const float> input, std::uint32_t sample_rate,
                                      std::vector<float>& out) {
  out.clear();
  if (sample_rate != rate_) {
    flush(out);
    rate_ = sample_rate;
  }
  if (sample_rate == kEventSampleRate) {
    out.insert(out.end(), input.begin(), input.end());
    return;
  }
  if (!soxr_) {
    soxr_error_t error = nullptr;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    // Small transform blocks: output follows every 10 ms buffer instead of
    // arriving in bursts every few buffers, at the same filter quality.
    runtime.log2_min_dft_size = 8;
    runtime.log2_large_dft_size = 10;
    soxr_ = soxr_create(sample_rate, kEventSampleRate, 1, &error, &io, &quality, &runtime);
    if (error || !soxr_) {
      // Only an impossible rate gets here (none comes from a device): drop the audio.
      soxr_ = nullptr;
      return;
    }
  }
  if (!input.empty()) run(input.data(), input.size(), false, out);
}

void StreamResampler::flush(std::vector<float>& out) {
  if (!soxr_) return;
  run(nullptr, 0, true, out);
  soxr_delete(soxr_);
  soxr_ = nullptr;
}

void StreamResampler::reset() {
  if (soxr_) soxr_delete(soxr_);
  soxr_ = nullptr;
  rate_ = 0;
}

void StreamResampler::run(const float* input, std::size_t count, bool end, std::vector<float>& out) {
  // At the end a null input tells the filter to give out what it holds.
  double ratio = static_cast<double>(kEventSampleRate) / rate_;
  std::size_t room = static_cast<std::size_t>(count * ratio) + 64;
  for (;;) {
    std::size_t start = out.size();
    out.resize(start + room);
    std::size_t used = 0;
    std::size_t made = 0;
    soxr_process(soxr_, input, count, &used, out.data() + start, room, &made);
    out.resize(start + made);
    if (!end) {
      input += used;
      count -= used;
      if (count == 0 && made < room) return;
    } else if (made == 0) {
      return;
    }
  }
}

}  // namespace host::audio
