// Managed state: one value per type, set once (usually by the setup hook)
// and read by handlers and commands from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace fw {

class StateStore {
 public:
  // False when a value of that type is already managed (the new one is dropped).
  template <typename T>
  bool manage(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    return values_.emplace(std::type_index(typeid(T)), std::move(value)).second;
  }
  // The managed T, made by its default constructor on first use; callers
  // racing to make it all get the same one.
  template <typename T>
  std::shared_ptr<T> get_or_make() {
    std::lock_guard lock(mutex_);
    auto& slot = values_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return std::static_pointer_cast<T>(slot);
  }
  // Empty until managed.
  template <typename T>
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(std::type_index(typeid(T)));
    return it == values_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }

 private:
  mutable std::mutex mutex_;  // guards values_
  std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace fw
