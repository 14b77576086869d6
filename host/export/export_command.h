// export_recording_assets: writes the interface's documents (Base64 text)
// into one ZIP archive on disk and answers the archive's path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "framework/bridge/command_table.h"
#include "host/export/export_entries.h"

namespace host {

struct ExportArgs {
  std::string zip_name;
  std::vector<ExportFile> entries;
  std::optional<std::string> output_path;
};

// Reads the arguments with the bridge's argument error texts. An entry is an
// object with "filename" and "data" or a [filename, data] pair.
base::Result<ExportArgs> read_export_args(const std::string& command, const base::Json& args);

// Every entry is decoded and checked before the target is touched; the
// archive is written beside it and renamed into place.
base::Result<std::string> export_recording_assets(const ExportArgs& args);

void register_export_commands(fw::CommandTable& table);

}  // namespace host
