// Sums mono float streams that arrive in pieces, each at its own pace, into
// one stream. Frames leave once every stream has written them; a stream that
// falls more than max_lag frames behind the leader (paused, starved) is taken
// as silent for the gap, so it never holds the others back.
// Not thread-safe: one thread (the sound server's event thread) calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace os::pulse {

class StreamMixer {
 public:
  explicit StreamMixer(std::size_t max_lag) : max_lag_(max_lag) {}

  // A new stream joins at the oldest frame not yet sent.
  void add(std::uint32_t id);
  void remove(std::uint32_t id);
  // Mixes in frames of one (added) stream; answers the frames that are now
  // complete, valid until the next call.
  std::span<const float> push(std::uint32_t id, std::span<const float> frames);

 private:
  std::size_t max_lag_;
  std::vector<float> pending_;                    // frames not yet sent, summed so far
  std::map<std::uint32_t, std::size_t> written_;  // per stream: frames of pending_ it has reached
  std::vector<float> out_;
};

}  // namespace os::pulse
