#include "host/export/export_command.h"

#include "framework/bridge/arg_reader.h"
#include "host/export/export_target.h"
#include "host/export/zip_writer.h"
#include "host/files/replacing_file.h"

namespace host {
namespace {

constexpr const char* kCommand = "export_recording_assets";

}  // namespace

base::Result<ExportArgs> read_export_args(const std::string& command, const base::Json& json) {
  fw::ArgReader reader(command, json);
  ExportArgs args;
  args.zip_name = reader.required<std::string>("zipName");
  base::Json entries = reader.required<base::Json>("entries");
  if (!reader.ok()) return reader.error();
  auto files = read_export_entries(command, entries);
  if (!files) return base::Error{files.error()};
  args.entries = std::move(files.value());
  args.output_path = reader.optional<std::string>("outputPath");
  if (!reader.ok()) return reader.error();
  return args;
}

base::Result<std::string> export_recording_assets(const ExportArgs& args) {
  auto target = resolve_export_target(args.zip_name, args.output_path);
  if (!target) return target;

  // A bad entry must not cost the user the file already at the target.
  ArchiveEntryNames claimed;
  auto names = check_export_entries(args.entries, claimed);
  if (!names) return base::Error{names.error()};

  auto file = ReplacingFile::create(*target);
  if (!file) return base::Error{"Failed to create zip file: " + file.error()};
  ZipWriter zip(file->fd());
  if (auto written = write_export_entries(zip, args.entries, *names); !written) return base::Error{written.error()};
  if (auto finished = zip.finish(); !finished)
    return base::Error{"Failed to finalize zip archive: " + finished.error()};
  // Without a path no dialog asked about a file already there: it stays.
  if (!args.output_path) {
    auto path = file->commit_beside_existing();
    if (!path) return base::Error{"Failed to finalize zip archive: " + path.error()};
    return path;
  }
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
