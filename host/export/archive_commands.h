// The commands that write an export archive in steps, so a page can send a
// long export one recording at a time and let go of each:
//   begin_export_archive {zipName, outputPath?, existingFile?} -> id
//   add_export_archive_entries {archiveId, entries}
//   add_export_archive_download {archiveId, filename, url}: fetched by the host
//     within the page's HTTP scope, written as it arrives
//   finish_export_archive {archiveId} -> the written path
//   cancel_export_archive {archiveId}
// The target is chosen and checked as export_recording_assets does it.
#pragma once

#include <memory>

#include "framework/app/plugin.h"
#include "framework/bridge/command_table.h"

namespace host {

void register_archive_commands(fw::CommandTable& table);

// Owns the application's open archives: drops a window's archives when the
// window goes, and every one when the application ends.
std::unique_ptr<fw::Plugin> make_export_archives_plugin();

}  // namespace host
