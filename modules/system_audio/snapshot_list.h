// A list that readers take whole: a refresh swaps in a new immutable list,
// so a reader keeps a consistent list (bounds check and read alike) for as
// long as it holds it, even while a refresh replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace system_audio {

template <typename T>
class SnapshotList {
 public:
  using Items = std::shared_ptr<const std::vector<T>>;

  void replace(std::vector<T> items) {
    auto next = std::make_shared<const std::vector<T>>(std::move(items));
    std::lock_guard lock(mutex_);
    items_ = std::move(next);
  }

  Items get() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

  // Entry `index` of the current list; nothing when out of range.
  std::optional<T> at(std::int64_t index) const {
    auto items = get();
    if (index < 0 || static_cast<std::size_t>(index) >= items->size()) return std::nullopt;
    return (*items)[static_cast<std::size_t>(index)];
  }

 private:
  mutable std::mutex mutex_;  // guards items_ (the pointer, not the list)
  Items items_ = std::make_shared<const std::vector<T>>();
};

}  // namespace system_audio
