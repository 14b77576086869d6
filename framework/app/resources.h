// Objects a page holds across calls (open files, HTTP requests and their
// bodies), named by number. A resource belongs to the window whose page made
// it: other windows cannot reach it, and it is closed when that page goes
// (reload, new document, window closed).
//
// Thread-safe: commands on any thread add, look up and close resources.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/result.h"

namespace fw {

class Resource {
 public:
  virtual ~Resource() = default;
  // Called once when the resource is closed or its page goes; stops any work
  // still running for it. The object may live on while a task holds it.
  virtual void close() {}
};

using ResourceId = std::uint32_t;

class ResourceTable {
 public:
  ResourceId add(const std::string& owner, std::shared_ptr<Resource> resource);

  template <typename T>
  base::Result<std::shared_ptr<T>> get(const std::string& owner, ResourceId id) const {
    auto found = std::dynamic_pointer_cast<T>(find(owner, id));
    if (!found) return invalid(id);
    return found;
  }
  // Removes and closes it; fails when the id is not the owner's.
  base::Result<void> close(const std::string& owner, ResourceId id);
  // Removes it without closing (a finished read that hands its state on).
  void remove(const std::string& owner, ResourceId id);
  void close_all(const std::string& owner);
  void close_everything();
  std::size_t size() const;

  static base::Error invalid(ResourceId id) { return base::Error{"resource id " + std::to_string(id) + " is invalid"}; }

 private:
  std::shared_ptr<Resource> find(const std::string& owner, ResourceId id) const;

  mutable std::mutex mutex_;  // guards next_ and entries_
  ResourceId next_ = 1;
  std::map<ResourceId, std::pair<std::string, std::shared_ptr<Resource>>> entries_;
};

}  // namespace fw
