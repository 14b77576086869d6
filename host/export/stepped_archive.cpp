#include "host/export/stepped_archive.h"

namespace host {

base::Result<std::unique_ptr<SteppedArchive>> SteppedArchive::create(const std::string& target) {
  auto file = ReplacingFile::create(target);
  if (!file) return base::Error{"Failed to create zip file: " + file.error()};
  return std::unique_ptr<SteppedArchive>(new SteppedArchive(target, std::move(file.value())));
}

base::Result<void> SteppedArchive::add(const std::vector<ExportFile>& entries) {
  std::lock_guard lock(mutex_);
  if (broken_ || finished_) return base::Error{"The export archive can take no more files"};
  auto names = check_export_entries(entries);
  if (!names) return base::Error{names.error()};
  auto written = write_export_entries(zip_, entries, *names);
  if (!written) broken_ = true;
  return written;
}

base::Result<std::string> SteppedArchive::finish() {
  std::lock_guard lock(mutex_);
  if (broken_ || finished_) return base::Error{"The export archive can take no more files"};
  finished_ = true;
  if (auto done = zip_.finish(); !done) return base::Error{"Failed to finalize zip archive: " + done.error()};
  if (auto committed = file_.commit(); !committed)
    return base::Error{"Failed to finalize zip archive: " + committed.error()};
  return target_;
}

}  // namespace host
