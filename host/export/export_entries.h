// The files of an export as the interface sends them (names with Base64
// content), how they are read from a command's arguments, checked, and
// written into an archive.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "host/export/entry_names.h"
#include "host/export/zip_writer.h"

namespace host {

struct ExportFile {
  std::string filename;
  std::string data;  // standard Base64
};

// The "entries" argument of command: an array of objects with "filename" and
// "data" or [filename, data] pairs. Errors are the bridge's argument texts.
base::Result<std::vector<ExportFile>> read_export_entries(const std::string& command, const base::Json& entries);

// Checks every entry's Base64 and size before anything is written, so a bad
// entry costs nothing on disk; answers the names the entries take inside the
// archive, claimed from names only when every entry is good.
base::Result<std::vector<std::string>> check_export_entries(const std::vector<ExportFile>& entries,
                                                            ArchiveEntryNames& names);

// Decodes, compresses and writes checked entries in order under their names.
// Decoding and compressing are most of the work: a few entries run ahead on
// their own threads while the archive is written in order.
base::Result<void> write_export_entries(ZipWriter& zip, const std::vector<ExportFile>& entries,
                                        const std::vector<std::string>& names);

}  // namespace host
