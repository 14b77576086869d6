// A lock-free ring of float samples for exactly one producer thread and one
// consumer thread. Neither end ever waits: a push writes what fits and drops
// the rest, a pop takes what is there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace host::audio {

class SampleRing {
 public:
  // capacity is rounded up to a power of two.
  explicit SampleRing(std::size_t capacity);

  std::size_t capacity() const { return mask_ + 1; }

  // Producer end. Returns how many samples were written.
  std::size_t push(const float* samples, std::size_t count);

  // Consumer end. Returns how many samples were taken.
  std::size_t pop(float* out, std::size_t count);
  // Drops up to count of the oldest samples; returns how many.
  std::size_t discard(std::size_t count);

  // Samples ever pushed and ever taken; readable from any thread.
  std::uint64_t written() const { return head_.load(std::memory_order_acquire); }
  std::uint64_t taken() const { return tail_.load(std::memory_order_acquire); }

 private:
  std::unique_ptr<float[]> buffer_;
  std::size_t mask_;
  alignas(64) std::atomic<std::uint64_t> head_{0};  // written by the producer only
  alignas(64) std::atomic<std::uint64_t> tail_{0};  // written by the consumer only
};

}  // namespace host::audio
