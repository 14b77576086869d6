// The archives pages are writing in steps, by id. An id is good only in the
// window that began the archive; an archive still open when its window goes
// or the application ends is dropped, and its partial file with it.
//
// Threads: any. The table is guarded by its mutex; the steps of one archive
// are serialised by the archive itself, and a step in progress keeps its
// archive alive until it ends even when the archive is dropped meanwhile.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.h"
#include "host/export/export_entries.h"
#include "host/export/stepped_archive.h"

namespace host {

class ExportArchives {
 public:
  // Opens an archive for target (a resolved export path); answers its id.
  base::Result<std::string> begin(const std::string& window, const std::string& target, ExistingFile existing);
  // A failed step drops the archive: what it wrote can no longer be trusted.
  base::Result<void> add(const std::string& window, const std::string& id, const std::vector<ExportFile>& entries);
  // Appends a file fetched part by part (see SteppedArchive::add_fetched); a
  // failed fetch leaves the archive open, a failed write drops it.
  base::Result<void> add_fetched(const std::string& window, const std::string& id, const std::string& filename,
                                 const SteppedArchive::Fetch& fetch);
  base::Result<std::string> finish(const std::string& window, const std::string& id);
  base::Result<void> cancel(const std::string& window, const std::string& id);

  void drop_window(const std::string& window);
  void drop_all();

 private:
  struct Open {
    std::string window;
    std::shared_ptr<SteppedArchive> archive;
  };
  // The window's archive under id, taken out of the table when take is set.
  base::Result<std::shared_ptr<SteppedArchive>> find(const std::string& window, const std::string& id, bool take);
  void drop(const std::string& id, const std::shared_ptr<SteppedArchive>& archive);

  mutable std::mutex mutex_;  // guards open_ and next_id_
  std::map<std::string, Open> open_;
  std::uint64_t next_id_ = 1;
};

}  // namespace host
