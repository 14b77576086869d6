// One archive written in steps: created beside its target, each batch of
// entries decoded, compressed and written as it arrives (nothing is kept
// but the names for the central directory), renamed into place when
// finished. Dropped unfinished, the partial file goes with it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "host/export/export_entries.h"
#include "host/export/export_target.h"
#include "host/export/zip_writer.h"
#include "host/files/replacing_file.h"

namespace host {

class SteppedArchive {
 public:
  // target: a path resolve_export_target answered. Errors are reply texts.
  static base::Result<std::unique_ptr<SteppedArchive>> create(const std::string& target, ExistingFile existing);

  // Appends the entries in order. A batch with a bad entry writes nothing;
  // after a failed write the archive takes no more steps.
  base::Result<void> add(const std::vector<ExportFile>& entries);
  // Appends one file whose content fetch hands to the sink it is given, part
  // by part, written as it comes. When fetch fails without a failed write,
  // the file is taken back out and the archive goes on; a failed write ends it.
  using Fetch = std::function<base::Result<void>(const std::function<base::Result<void>(std::string_view)>& sink)>;
  base::Result<void> add_fetched(const std::string& filename, const Fetch& fetch);
  bool can_take_more();
  // Writes the directory and moves the archive to its target; answers the path it took.
  base::Result<std::string> finish();

 private:
  SteppedArchive(std::string target, ExistingFile existing, ReplacingFile file)
      : target_(std::move(target)), existing_(existing), file_(std::move(file)), zip_(file_.fd()) {}

  std::mutex mutex_;  // guards everything below: steps of one archive run one at a time
  std::string target_;
  ExistingFile existing_;
  ReplacingFile file_;
  ZipWriter zip_;
  ArchiveEntryNames names_;
  bool broken_ = false;
  bool finished_ = false;
};

}  // namespace host
