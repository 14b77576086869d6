#include "host/commands/host_info.h"

#include <cerrno>
#include <filesystem>

#include "host/commands/command_entry.h"
#include "host/files/os_error.h"
#include "host/lib/app_paths.h"
#include "host/lib/recording_tray.h"
#include "host/lib/shell_state.h"
#include "os/system_info.h"

namespace host {
namespace {
// major.minor.patch: pre-release and build labels are not part of it.
std::string release_version(const std::string& version) { return version.substr(0, version.find_first_of("-+")); }

std::string error_text(const std::error_code& error) {
  return error.category() == std::generic_category() || error.category() == std::system_category()
             ? os_error_text(error.value())
             : error.message();
}

struct RecordingArgs {
  bool is_recording;
};
RecordingArgs read_recording(fw::ArgReader& reader) { return {reader.required<bool>("isRecording")}; }
}  // namespace

std::string get_os_version() { return os::os_version(); }

base::OrderedJson get_platform_info() {
  base::OrderedJson info;
  info["name"] = "linux";
  info["version"] = get_os_version();
  info["display_name"] = "Linux " + get_os_version();
  return info;
}

base::OrderedJson get_debug_info(const fw::Config& config) {
  base::OrderedJson info;
  info["is_development"] = false;
  info["platform"] = "linux " + get_os_version();
  info["version"] = release_version(config.package.version);
  auto db_path = get_db_path();
  info["db_path"] = db_path ? *db_path : "Unknown";
  return info;
}

base::Result<void> clear_app_cache() {
  auto data = app_data_dir();
  if (!data) return base::Error{"Failed to get app data directory: " + data.error()};
  const std::filesystem::path cache = std::filesystem::path(*data) / "cache";
  std::error_code error;
  // A link named "cache" is removed as a link: what it points to is not ours.
  if (!std::filesystem::exists(std::filesystem::symlink_status(cache, error))) return {};
  std::filesystem::remove_all(cache, error);
  if (error) return base::Error{"Failed to remove cache directory: " + error_text(error)};
  std::filesystem::create_directories(cache, error);
  if (error) return base::Error{"Failed to recreate cache directory: " + error_text(error)};
  return {};
}

void set_recording_state(fw::App& app, bool recording) {
  shell_state(app)->recording.store(recording, std::memory_order_seq_cst);
  show_recording_in_tray(app, recording);
}

void register_host_info_commands(fw::CommandTable& table) {
  table.add("get_platform_info", fw::CommandKind::Immediate,
            command([]() -> base::Result<base::Json> { return get_platform_info(); }));
  table.add("get_debug_info", fw::CommandKind::Async, command([](const fw::CallInfo& call) -> base::Result<base::Json> {
              return get_debug_info(call.app->config());
            }));
  table.add("clear_app_cache", fw::CommandKind::Async, command([]() -> base::Result<base::Json> {
              auto cleared = clear_app_cache();
              if (!cleared) return base::Error{cleared.error()};
              return base::Json(nullptr);
            }));
  table.add("set_recording_state", fw::CommandKind::Immediate,
            command<RecordingArgs>(read_recording,
                                   [](const RecordingArgs& args, const fw::CallInfo& call) -> base::Result<base::Json> {
                                     set_recording_state(*call.app, args.is_recording);
                                     return base::Json(nullptr);
                                   }));
}

}  // namespace host
