#include "host/export/export_command.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <future>
#include <thread>

#include "framework/bridge/arg_reader.h"
#include "host/export/base64.h"
#include "host/export/zip_writer.h"
#include "host/files/file_names.h"
#include "host/files/output_path.h"
#include "host/files/replacing_file.h"
#include "host/files/user_folders.h"

namespace host {
namespace {

constexpr const char* kCommand = "export_recording_assets";

bool ends_with_zip(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".zip";
}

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

base::Result<ExportArgs> read_export_args(const std::string& command, const base::Json& json) {
  fw::ArgReader reader(command, json);
  ExportArgs args;
  args.zip_name = reader.required<std::string>("zipName");
  base::Json entries = reader.required<base::Json>("entries");
  if (!reader.ok()) return reader.error();
  auto invalid = [&](const std::string& why) {
    return base::Error{"invalid args `entries` for command `" + command + "`: " + why};
  };
  if (!entries.is_array())
    return invalid("invalid type: " + fw::describe_json_value(entries) + ", expected a sequence");
  args.entries.reserve(entries.size());
  for (const auto& value : entries) {
    auto entry = read_entry(value);
    if (!entry) return invalid(entry.error());
    args.entries.push_back(std::move(entry.value()));
  }
  args.output_path = reader.optional<std::string>("outputPath");
  if (!reader.ok()) return reader.error();
  return args;
}

base::Result<std::string> export_recording_assets(const ExportArgs& args) {
  std::string archive_name = sanitize_component(args.zip_name, "recording-export");
  if (!ends_with_zip(archive_name)) archive_name += ".zip";

  std::string target;
  if (args.output_path) {
    auto resolved = resolve_and_validate_output_path(*args.output_path);
    if (!resolved) return resolved;
    target = std::move(resolved.value());
  } else {
    auto desktop = prepare_desktop_folder();
    if (!desktop) return desktop;
    target = *desktop + "/" + archive_name;
  }

  // A bad entry must not cost the user the file already at the target.
  std::vector<std::string> names;
  names.reserve(args.entries.size());
  for (const auto& entry : args.entries) {
    auto size = base64_check(entry.data);
    if (!size) return base::Error{"Could not decode " + entry.filename + ": " + size.error()};
    if (*size >= kZipLimit)
      return base::Error{"Failed to write file to zip: " + entry.filename + " is 4 GiB or larger"};
    names.push_back(archive_entry_name(entry.filename));
  }

  auto file = ReplacingFile::create(target);
  if (!file) return base::Error{"Failed to create zip file: " + file.error()};
  ZipWriter zip(file->fd());
  // Decoding and compressing are most of the work: a few entries at a time
  // run ahead on their own threads while the archive is written in order.
  std::size_t ahead = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::deque<std::future<base::Result<CompressedEntry>>> pending;
  std::size_t next = 0;
  for (std::size_t i = 0; i < args.entries.size(); ++i) {
    for (; next < args.entries.size() && pending.size() < ahead; ++next) {
      pending.push_back(
          std::async(std::launch::async, [&entry = args.entries[next]]() -> base::Result<CompressedEntry> {
            auto content = base64_decode(entry.data);
            if (!content) return base::Error{content.error()};
            return deflate_entry(*content);
          }));
    }
    auto compressed = pending.front().get();
    pending.pop_front();
    if (!compressed) return base::Error{"Could not decode " + args.entries[i].filename + ": " + compressed.error()};
    if (auto started = zip.start_entry(names[i], dos_date_time_now()); !started)
      return base::Error{"Failed to add file to zip: " + started.error()};
    if (auto written = zip.write_entry(*compressed); !written)
      return base::Error{"Failed to write file to zip: " + written.error()};
  }
  if (auto finished = zip.finish(); !finished)
    return base::Error{"Failed to finalize zip archive: " + finished.error()};
  if (auto committed = file->commit(); !committed)
    return base::Error{"Failed to finalize zip archive: " + committed.error()};
  return target;
}

void register_export_commands(fw::CommandTable& table) {
  // Answered from the blocking pool: a large archive must not hold up the
  // main thread (windows would freeze) nor the shared workers.
  table.add(kCommand, fw::CommandKind::Blocking,
            [](const fw::Invocation& call) -> base::Result<fw::CommandTable::Body> {
              auto args = read_export_args(call.command, call.args);
              if (!args) return base::Error{args.error()};
              return fw::CommandTable::Body([args = std::move(args.value())]() -> base::Result<base::Json> {
                auto path = export_recording_assets(args);
                if (!path) return base::Error{path.error()};
                return base::Json(path.value());
              });
            });
}

}  // namespace host
