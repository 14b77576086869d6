// Conversion of one stream of mono float samples to 16 kHz. The filter and
// its phase carry over from one buffer to the next, so buffer edges lose
// nothing and a stream's output stays rate-exact however it is cut up; an
// anti-aliasing filter keeps anything above 8 kHz from folding back.
//
// One object per stream, used by one thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct soxr;

namespace host::audio {

class StreamResampler {
 public:
  StreamResampler() = default;
  ~StreamResampler();
  StreamResampler(const StreamResampler&) = delete;
  StreamResampler& operator=(const StreamResampler&) = delete;

  // Replaces out with the 16 kHz samples that input at sample_rate yields so
  // far. 16000 Hz input comes back unchanged. A change of rate first adds the
  // rest of the previous rate's stream, then starts afresh.
  void resample_to_16k(std::span<const float> input, std::uint32_t sample_rate, std::vector<float>& out);
  // Appends what the filter still holds and starts afresh.
  void flush(std::vector<float>& out);
  // Forgets what the filter holds: the next input starts a new stream.
  void reset();

 private:
  void run(const float* input, std::size_t count, bool end, std::vector<float>& out);

  std::uint32_t rate_ = 0;
  soxr* soxr_ = nullptr;
};

}  // namespace host::audio
