#include "os/autostart.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "os/xdg_dirs.h"

namespace os {
namespace {
namespace fs = std::filesystem;

bool has_control_character(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

bool is_plain_name(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos && !has_control_character(id);
}

// The escapes every string value of a desktop entry takes.
std::string escape_string_value(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string quote_exec_argument(const std::string& arg) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string out;
  bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
  if (quote) out += '"';
  for (char c : arg) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    if (c == '%') out += '%';  // a literal percent, not a field code
    out += c;
  }
  if (quote) out += '"';
  return out;
}

std::error_code last_error() { return {errno, std::generic_category()}; }

// Writes text to path through a temporary file beside it, so that a session
// starting up never reads half an entry.
std::error_code write_atomically(const fs::path& path, const std::string& text) {
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) return last_error();
  std::error_code error;
  if (fchmod(fd, 0644) != 0) error = last_error();
  for (std::size_t done = 0; !error && done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = last_error();
    done += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  if (!error && fsync(fd) != 0) error = last_error();
  if (close(fd) != 0 && !error) error = last_error();
  if (!error && rename(temp.c_str(), path.c_str()) != 0) error = last_error();
  if (error) unlink(temp.c_str());
  return error;
}
}  // namespace

std::string desktop_exec_line(const std::string& program, const std::vector<std::string>& args) {
  std::string line = quote_exec_argument(program);
  for (const auto& arg : args) line += " " + quote_exec_argument(arg);
  return escape_string_value(line);
}

std::optional<std::string> autostart_entry_text(const AutostartEntry& entry) {
  if (entry.program.empty() || entry.program[0] != '/') return std::nullopt;
  if (has_control_character(entry.name) || has_control_character(entry.program)) return std::nullopt;
  for (const auto& arg : entry.args)
    if (has_control_character(arg)) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=" +
         escape_string_value(entry.name) +
         "\n"
         "Exec=" +
         desktop_exec_line(entry.program, entry.args) +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::optional<std::string> autostart_entry_path(const std::string& id) {
  if (!is_plain_name(id)) return std::nullopt;
  auto config = config_home();
  if (!config) return std::nullopt;
  return *config + "/autostart/" + id + ".desktop";
}

AutostartState autostart_state(const std::string& id) {
  auto path = autostart_entry_path(id);
  if (!path) return AutostartState::Absent;
  std::error_code error;
  if (!fs::exists(*path, error)) return AutostartState::Absent;
  g_autoptr(GKeyFile) file = g_key_file_new();
  // An entry the session cannot read is one it does not start.
  if (!g_key_file_load_from_file(file, path->c_str(), G_KEY_FILE_NONE, nullptr)) return AutostartState::Disabled;
  auto flag = [&](const char* key, bool missing) {
    g_autoptr(GError) read_error = nullptr;
    gboolean value = g_key_file_get_boolean(file, "Desktop Entry", key, &read_error);
    return read_error ? missing : value == TRUE;
  };
  if (!g_key_file_has_group(file, "Desktop Entry") || flag("Hidden", false) || !flag("X-GNOME-Autostart-enabled", true))
    return AutostartState::Disabled;
  return AutostartState::Enabled;
}

std::error_code enable_autostart(const AutostartEntry& entry) {
  auto path = autostart_entry_path(entry.id);
  auto text = autostart_entry_text(entry);
  if (!path || !text) return std::make_error_code(std::errc::invalid_argument);
  std::error_code error;
  fs::create_directories(fs::path(*path).parent_path(), error);
  if (error) return error;
  return write_atomically(*path, *text);
}

std::error_code disable_autostart(const std::string& id) {
  auto path = autostart_entry_path(id);
  if (!path) return std::make_error_code(std::errc::invalid_argument);
  if (unlink(path->c_str()) != 0 && errno != ENOENT) return last_error();
  return {};
}

}  // namespace os
