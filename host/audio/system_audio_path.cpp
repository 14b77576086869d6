#include "host/audio/system_audio_path.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "host/audio/audio_events.h"
#include "host/audio/resampler.h"
#include "host/audio/sample_convert.h"

namespace host::audio {
namespace {

constexpr auto kIdleSleep = std::chrono::milliseconds(10);

float sample_at(const void* data, std::size_t index) {
  float value;
  std::memcpy(&value, static_cast<const unsigned char*>(data) + index * sizeof(float), sizeof value);
  return value;
}

void update_rate(TapCtx& ctx) {
  std::optional<double> nominal = ctx.device ? ctx.device->nominal_sample_rate() : std::nullopt;
  double rate = nominal ? *nominal : ctx.format.sample_rate;
  auto hz = (std::isfinite(rate) && rate > 0 && rate < 4294967296.0) ? static_cast<std::uint32_t>(rate) : 0u;
  if (hz != ctx.sample_rate->load(std::memory_order_relaxed)) ctx.sample_rate->store(hz, std::memory_order_release);
}

// Channels in separate buffers: the mean of the present ones, frame by frame.
void push_planar(TapCtx& ctx, const os::CaptureBuffers& input) {
  std::size_t channels = std::min<std::size_t>(ctx.format.channels, input.count);
  std::size_t present = 0;
  std::size_t frames = SIZE_MAX;
  const os::CaptureBuffer* only = nullptr;
  for (std::size_t c = 0; c < channels; ++c) {
    const auto& buffer = input.buffers[c];
    if (!buffer.data) continue;
    ++present;
    only = &buffer;
    frames = std::min<std::size_t>(frames, buffer.bytes / sizeof(float));
  }
  if (present == 0) return;
  if (present == 1) {
    ctx.producer->push(static_cast<const float*>(only->data), frames);
    return;
  }
  const float divisor = static_cast<float>(present);
  for (std::size_t start = 0; start < frames; start += kScratchSamples) {
    std::size_t chunk = std::min(kScratchSamples, frames - start);
    for (std::size_t f = 0; f < chunk; ++f) {
      float sum = 0.0f;
      for (std::size_t c = 0; c < channels; ++c)
        if (input.buffers[c].data) sum += sample_at(input.buffers[c].data, start + f);
      ctx.scratch[f] = sum / divisor;
    }
    ctx.producer->push(ctx.scratch.data(), chunk);
  }
}

// All channels in one buffer: the mean of each frame.
void push_interleaved(TapCtx& ctx, const void* data, std::size_t count, std::size_t channels) {
  std::size_t frames = count / channels;
  const float divisor = static_cast<float>(channels);
  for (std::size_t start = 0; start < frames; start += kScratchSamples) {
    std::size_t chunk = std::min(kScratchSamples, frames - start);
    for (std::size_t f = 0; f < chunk; ++f) {
      float sum = 0.0f;
      std::size_t base = (start + f) * channels;
      for (std::size_t c = 0; c < channels; ++c) sum += sample_at(data, base + c);
      ctx.scratch[f] = sum / divisor;
    }
    ctx.producer->push(ctx.scratch.data(), chunk);
  }
}

// Formats without float channel data: converted sample by sample, channels
// (if interleaved) left as consecutive samples.
void push_raw(TapCtx& ctx, const os::CaptureBuffers& input) {
  if (input.count == 0) return;
  const auto& buffer = input.buffers[0];
  if (!buffer.data || buffer.bytes == 0) return;
  os::SampleFormat format = ctx.format.format;
  if (format == os::SampleFormat::kUInt16) return;  // not a format a tap delivers
  std::size_t size = sample_size(format);
  if (size == 0) return;
  std::size_t count = buffer.bytes / size;
  const auto* bytes = static_cast<const unsigned char*>(buffer.data);
  for (std::size_t start = 0; start < count; start += kScratchSamples) {
    std::size_t chunk = std::min(kScratchSamples, count - start);
    convert_samples(format, bytes + start * size, chunk, ctx.scratch.data());
    ctx.producer->push(ctx.scratch.data(), chunk);
  }
}

}  // namespace

void system_audio_io_proc(const os::CaptureBuffers& input, void* context) {
  if (!context) return;
  auto& ctx = *static_cast<TapCtx*>(context);
  update_rate(ctx);
  // Paused: what plays now belongs to no recording.
  if (!ctx.active || !ctx.active->load(std::memory_order_acquire)) return;

  std::size_t channels = ctx.format.channels;
  bool is_float = ctx.format.format == os::SampleFormat::kFloat32 && input.count > 0;
  // Separate channel buffers: whichever are present are mixed, so one missing
  // channel never silences the others.
  if (is_float && channels >= 2 && !ctx.format.interleaved) {
    push_planar(ctx, input);
    return;
  }
  if (!is_float || !input.buffers[0].data) {
    push_raw(ctx, input);
    return;
  }
  const auto& first = input.buffers[0];
  if (channels < 2)
    ctx.producer->push(static_cast<const float*>(first.data), first.bytes / sizeof(float));
  else
    push_interleaved(ctx, first.data, first.bytes / sizeof(float), channels);
}

void run_system_audio_reader(std::shared_ptr<SystemAudioShared> shared) {
  std::vector<float> block(kReaderBlock);
  std::vector<float> resampled;
  std::vector<std::uint8_t> pcm;
  StreamResampler resampler;
  std::uint64_t generation = shared->resume_generation.load(std::memory_order_acquire);
  SampleRing& ring = shared->ring;

  while (!shared->stop.load(std::memory_order_acquire)) {
    if (!shared->active.load(std::memory_order_acquire)) {
      std::this_thread::sleep_for(kIdleSleep);
      continue;
    }
    std::uint64_t current = shared->resume_generation.load(std::memory_order_acquire);
    if (current != generation) {
      generation = current;
      std::uint64_t resumed_at = shared->resume_position.load(std::memory_order_relaxed);
      std::uint64_t taken = ring.taken();
      if (resumed_at > taken) ring.discard(static_cast<std::size_t>(resumed_at - taken));
      resampler.reset();
    }
    std::size_t n = ring.pop(block.data(), kReaderBlock);
    if (n == 0) {
      std::this_thread::sleep_for(kIdleSleep);
      continue;
    }
    // Samples carry no rate of their own: a block goes with the rate of now.
    std::uint32_t rate = shared->sample_rate.load(std::memory_order_acquire);
    resampler.resample_to_16k(std::span<const float>(block.data(), n), rate, resampled);
    if (resampled.empty()) continue;
    to_pcm16(resampled, pcm);
    if (shared->events) shared->events->emit(kSystemEvent, pcm, kEventSampleRate);
  }
}

}  // namespace host::audio
