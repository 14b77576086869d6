#include "host/export/export_entries.h"

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

#include "framework/bridge/arg_reader.h"
#include "framework/bridge/base64.h"

namespace host {
namespace {

// One entry, or the reason it is not one (the conversion part of the
// bridge's "invalid args" text).
base::Result<ExportFile> read_entry(const base::Json& value) {
  auto text = [](const base::Json& field) -> base::Result<std::string> {
    if (!field.is_string())
      return base::Error{"invalid type: " + fw::describe_json_value(field) + ", expected a string"};
    return field.get<std::string>();
  };
  base::Json filename, data;
  if (value.is_object()) {
    if (!value.contains("filename")) return base::Error{"missing field `filename`"};
    if (!value.contains("data")) return base::Error{"missing field `data`"};
    filename = value.at("filename");
    data = value.at("data");
  } else if (value.is_array()) {
    if (value.size() != 2)
      return base::Error{"invalid length " + std::to_string(value.size()) +
                         ", expected struct ExportFile with 2 elements"};
    filename = value.at(0);
    data = value.at(1);
  } else {
    return base::Error{"invalid type: " + fw::describe_json_value(value) + ", expected struct ExportFile"};
  }
  auto name = text(filename);
  if (!name) return base::Error{name.error()};
  auto bytes = text(data);
  if (!bytes) return base::Error{bytes.error()};
  return ExportFile{std::move(name.value()), std::move(bytes.value())};
}

}  // namespace

base::Result<std::vector<ExportFile>> read_export_entries(const std::string& command, const base::Json& entries) {
  auto invalid = [&](const std::string& why) {
    return base::Error{"invalid args `entries` for command `" + command + "`: " + why};
  };
  if (!entries.is_array())
    return invalid("invalid type: " + fw::describe_json_value(entries) + ", expected a sequence");
  std::vector<ExportFile> files;
  files.reserve(entries.size());
  for (const auto& value : entries) {
    auto entry = read_entry(value);
    if (!entry) return invalid(entry.error());
    files.push_back(std::move(entry.value()));
  }
  return files;
}

base::Result<std::vector<std::string>> check_export_entries(const std::vector<ExportFile>& entries,
                                                            ArchiveEntryNames& names) {
  for (const auto& entry : entries) {
    auto size = fw::base64::check(entry.data);
    if (!size) return base::Error{"Could not decode " + entry.filename + ": " + size.error()};
    if (*size >= kZipLimit)
      return base::Error{"Failed to write file to zip: " + entry.filename + " is 4 GiB or larger"};
  }
  std::vector<std::string> claimed;
  claimed.reserve(entries.size());
  for (const auto& entry : entries) claimed.push_back(names.claim(entry.filename));
  return claimed;
}

base::Result<void> write_export_entries(ZipWriter& zip, const std::vector<ExportFile>& entries,
                                        const std::vector<std::string>& names) {
  std::size_t ahead = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::deque<std::future<base::Result<CompressedEntry>>> pending;
  std::size_t next = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (; next < entries.size() && pending.size() < ahead; ++next) {
      pending.push_back(std::async(std::launch::async,
                                   [&entry = entries[next], &name = names[next]]() -> base::Result<CompressedEntry> {
                                     auto content = fw::base64::decode(entry.data);
                                     if (!content) return base::Error{content.error()};
                                     return compress_for_archive(name, std::move(content.value()));
                                   }));
    }
    auto compressed = pending.front().get();
    pending.pop_front();
    if (!compressed) return base::Error{"Could not decode " + entries[i].filename + ": " + compressed.error()};
    if (auto started = zip.start_entry(names[i], dos_date_time_now()); !started)
      return base::Error{"Failed to add file to zip: " + started.error()};
    if (auto written = zip.write_entry(*compressed); !written)
      return base::Error{"Failed to write file to zip: " + written.error()};
  }
  return {};
}

}  // namespace host
