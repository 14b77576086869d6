#include "host/export/export_archives.h"

namespace host {

base::Result<std::string> ExportArchives::begin(const std::string& window, const std::string& target,
                                                ExistingFile existing) {
  auto archive = SteppedArchive::create(target, existing);
  if (!archive) return base::Error{archive.error()};
  std::lock_guard lock(mutex_);
  std::string id = "archive-" + std::to_string(next_id_++);
  open_.emplace(id, Open{window, std::shared_ptr<SteppedArchive>(std::move(archive.value()))});
  return id;
}

base::Result<std::shared_ptr<SteppedArchive>> ExportArchives::find(const std::string& window, const std::string& id,
                                                                   bool take) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(id);
  // Another window's archive reads as unknown: its id means nothing here.
  if (it == open_.end() || it->second.window != window) return base::Error{"No export archive " + id + " is open"};
  auto archive = it->second.archive;
  if (take) open_.erase(it);
  return archive;
}

void ExportArchives::drop(const std::string& id, const std::shared_ptr<SteppedArchive>& archive) {
  std::lock_guard lock(mutex_);
  auto it = open_.find(id);
  if (it != open_.end() && it->second.archive == archive) open_.erase(it);
}

base::Result<void> ExportArchives::add(const std::string& window, const std::string& id,
                                       const std::vector<ExportFile>& entries) {
  auto archive = find(window, id, false);
  if (!archive) return base::Error{archive.error()};
  auto added = (*archive)->add(entries);
  if (!added) drop(id, *archive);
  return added;
}

base::Result<void> ExportArchives::add_fetched(const std::string& window, const std::string& id,
                                               const std::string& filename, const SteppedArchive::Fetch& fetch) {
  auto archive = find(window, id, false);
  if (!archive) return base::Error{archive.error()};
  auto added = (*archive)->add_fetched(filename, fetch);
  if (!added && !(*archive)->can_take_more()) drop(id, *archive);
  return added;
}

base::Result<std::string> ExportArchives::finish(const std::string& window, const std::string& id) {
  auto archive = find(window, id, true);
  if (!archive) return base::Error{archive.error()};
  return (*archive)->finish();
}

base::Result<void> ExportArchives::cancel(const std::string& window, const std::string& id) {
  auto archive = find(window, id, true);
  if (!archive) return base::Error{archive.error()};
  return {};
}

void ExportArchives::drop_window(const std::string& window) {
  std::vector<std::shared_ptr<SteppedArchive>> dropped;  // released outside the lock: removal touches the disk
  std::lock_guard lock(mutex_);
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->second.window == window) {
      dropped.push_back(std::move(it->second.archive));
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
}

void ExportArchives::drop_all() {
  std::map<std::string, Open> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(open_);
}

}  // namespace host
