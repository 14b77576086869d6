#include "host/audio/sample_ring.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace host::audio {

SampleRing::SampleRing(std::size_t capacity)
    : buffer_(std::make_unique<float[]>(std::bit_ceil(std::max<std::size_t>(capacity, 1)))),
      mask_(std::bit_ceil(std::max<std::size_t>(capacity, 1)) - 1) {}

std::size_t SampleRing::push(const float* samples, std::size_t count) {
  std::uint64_t head = head_.load(std::memory_order_relaxed);
  std::uint64_t tail = tail_.load(std::memory_order_acquire);
  std::size_t room = capacity() - static_cast<std::size_t>(head - tail);
  std::size_t n = std::min(count, room);
  if (n == 0) return 0;
  std::size_t at = static_cast<std::size_t>(head) & mask_;
  std::size_t first = std::min(n, capacity() - at);
  std::memcpy(buffer_.get() + at, samples, first * sizeof(float));
  std::memcpy(buffer_.get(), samples + first, (n - first) * sizeof(float));
  head_.store(head + n, std::memory_order_release);
  return n;
}

std::size_t SampleRing::pop(float* out, std::size_t count) {
  std::uint64_t tail = tail_.load(std::memory_order_relaxed);
  std::uint64_t head = head_.load(std::memory_order_acquire);
  std::size_t n = std::min(count, static_cast<std::size_t>(head - tail));
  if (n == 0) return 0;
  std::size_t at = static_cast<std::size_t>(tail) & mask_;
  std::size_t first = std::min(n, capacity() - at);
  std::memcpy(out, buffer_.get() + at, first * sizeof(float));
  std::memcpy(out + first, buffer_.get(), (n - first) * sizeof(float));
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

std::size_t SampleRing::discard(std::size_t count) {
  std::uint64_t tail = tail_.load(std::memory_order_relaxed);
  std::uint64_t head = head_.load(std::memory_order_acquire);
  std::size_t n = std::min(count, static_cast<std::size_t>(head - tail));
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace host::audio
