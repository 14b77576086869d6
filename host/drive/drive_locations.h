// Finds the recording device's drive: a mounted volume named "TOLVEK" in any
// letter case, with a "RECORD" folder, in one of the folders such a volume is
// mounted in (/Volumes, /media/<user>, /run/media/<user>, /media, /run/media,
// /mnt). A folder that merely sits there without being a mount point does
// not count.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/bridge/command_table.h"

namespace host {

struct DriveProbe {
  // Prefixed to every mount point; empty on a real system, a folder in tests.
  std::string volume_root;
  // The login name for /media/<user> and /run/media/<user>; none skips those places.
  std::optional<std::string> user;
  // The system's mount table as text (either `mount` output or the form of
  // /proc/self/mounts); none when it could not be read.
  std::function<std::optional<std::string>()> mount_table;
};

// This system: $USER, /proc/self/mounts, and the `mount` tool when /proc is
// not there.
DriveProbe system_drive_probe();

// The mount points that hold the device, in a fixed order. Never fails; the
// mount table is read only when some place has a "RECORD" folder.
std::vector<std::string> get_tolvek_drive_locations(const DriveProbe& probe = system_drive_probe());

// Whether a mount table lists mount_point, in either of the two forms.
bool mount_table_lists(const std::string& table, const std::string& mount_point);

// Runs a mount-listing program found through PATH, without arguments, and
// returns what it printed; none when it could not be started.
std::optional<std::string> run_mount_tool(const std::string& program = "mount");

void register_drive_commands(fw::CommandTable& table);

}  // namespace host
