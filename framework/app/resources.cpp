#include "framework/app/resources.h"

#include <vector>

namespace fw {

ResourceId ResourceTable::add(const std::string& owner, std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  ResourceId id = next_++;
  if (next_ == 0) next_ = 1;
  entries_[id] = {owner, std::move(resource)};
  return id;
}

std::shared_ptr<Resource> ResourceTable::find(const std::string& owner, ResourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it == entries_.end() || it->second.first != owner) return nullptr;
  return it->second.second;
}

base::Result<void> ResourceTable::close(const std::string& owner, ResourceId id) {
  std::shared_ptr<Resource> resource;
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.first != owner) return invalid(id);
    resource = std::move(it->second.second);
    entries_.erase(it);
  }
  resource->close();
  return {};
}

void ResourceTable::remove(const std::string& owner, ResourceId id) {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(id);
  if (it != entries_.end() && it->second.first == owner) entries_.erase(it);
}

void ResourceTable::close_all(const std::string& owner) {
  std::vector<std::shared_ptr<Resource>> closing;
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.first == owner) {
        closing.push_back(std::move(it->second.second));
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& resource : closing) resource->close();
}

void ResourceTable::close_everything() {
  std::map<ResourceId, std::pair<std::string, std::shared_ptr<Resource>>> closing;
  {
    std::lock_guard lock(mutex_);
    closing.swap(entries_);
  }
  for (auto& [id, entry] : closing) entry.second->close();
}

std::size_t ResourceTable::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace fw
