#include "os/linux/stream_mixer.h"

#include <algorithm>

namespace os::pulse {

void StreamMixer::add(std::uint32_t id) { written_.emplace(id, 0); }

void StreamMixer::remove(std::uint32_t id) { written_.erase(id); }

std::span<const float> StreamMixer::push(std::uint32_t id, std::span<const float> frames) {
  out_.clear();
  auto it = written_.find(id);
  if (it == written_.end()) return {};
  std::size_t& at = it->second;
  if (pending_.size() < at + frames.size()) pending_.resize(at + frames.size(), 0.0f);
  for (std::size_t i = 0; i < frames.size(); ++i) pending_[at + i] += frames[i];
  at += frames.size();

  std::size_t lead = 0;
  for (const auto& [_, written] : written_) lead = std::max(lead, written);
  std::size_t ready = lead;
  for (auto& [_, written] : written_) {
    if (written + max_lag_ < lead) written = lead - max_lag_;
    ready = std::min(ready, written);
  }
  if (ready == 0) return {};
  out_.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(ready));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(ready));
  for (auto& [_, written] : written_) written -= ready;
  return out_;
}

}  // namespace os::pulse
