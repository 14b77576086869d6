#include "host/export/stepped_archive.h"

#include <optional>

namespace host {

base::Result<std::unique_ptr<SteppedArchive>> SteppedArchive::create(const std::string& target, ExistingFile existing) {
  auto file = ReplacingFile::create(target);
  if (!file) return base::Error{"Failed to create zip file: " + file.error()};
  return std::unique_ptr<SteppedArchive>(new SteppedArchive(target, existing, std::move(file.value())));
}

base::Result<void> SteppedArchive::add(const std::vector<ExportFile>& entries) {
  std::lock_guard lock(mutex_);
  if (broken_ || finished_) return base::Error{"The export archive can take no more files"};
  auto names = check_export_entries(entries, names_);
  if (!names) return base::Error{names.error()};
  auto written = write_export_entries(zip_, entries, *names);
  if (!written) broken_ = true;
  return written;
}

base::Result<void> SteppedArchive::add_fetched(const std::string& filename, const Fetch& fetch) {
  std::lock_guard lock(mutex_);
  if (broken_ || finished_) return base::Error{"The export archive can take no more files"};
  if (auto started = zip_.start_streamed_entry(names_.claim(filename), dos_date_time_now()); !started) {
    broken_ = true;
    return base::Error{"Failed to add file to zip: " + started.error()};
  }
  std::optional<std::string> write_error;
  auto fetched = fetch([&](std::string_view part) -> base::Result<void> {
    auto written = zip_.stream(part);
    if (!written) write_error = written.error();
    return written;
  });
  if (fetched) {
    if (auto ended = zip_.end_streamed_entry(); !ended) write_error = ended.error();
  }
  if (write_error) {
    broken_ = true;
    return base::Error{"Failed to write file to zip: " + *write_error};
  }
  if (!fetched) {
    if (auto abandoned = zip_.abandon_streamed_entry(); !abandoned) broken_ = true;
    return base::Error{fetched.error()};
  }
  return {};
}

bool SteppedArchive::can_take_more() {
  std::lock_guard lock(mutex_);
  return !broken_ && !finished_;
}

base::Result<std::string> SteppedArchive::finish() {
  std::lock_guard lock(mutex_);
  if (broken_ || finished_) return base::Error{"The export archive can take no more files"};
  finished_ = true;
  if (auto done = zip_.finish(); !done) return base::Error{"Failed to finalize zip archive: " + done.error()};
  if (existing_ == ExistingFile::Keep) {
    auto path = file_.commit_beside_existing();
    if (!path) return base::Error{"Failed to finalize zip archive: " + path.error()};
    return path;
  }
  if (auto committed = file_.commit(); !committed)
    return base::Error{"Failed to finalize zip archive: " + committed.error()};
  return target_;
}

}  // namespace host
