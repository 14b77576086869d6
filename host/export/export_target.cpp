#include "host/export/export_target.h"

#include <algorithm>
#include <cctype>

#include "host/files/file_names.h"
#include "host/files/output_path.h"
#include "host/files/user_folders.h"

namespace host {
namespace {

bool ends_with_zip(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".zip";
}

}  // namespace

base::Result<std::string> resolve_export_target(const std::string& zip_name,
                                                const std::optional<std::string>& output_path) {
  if (output_path) return resolve_and_validate_output_path(*output_path);
  std::string archive_name = sanitize_component(zip_name, "recording-export");
  if (!ends_with_zip(archive_name)) archive_name += ".zip";
  auto desktop = prepare_desktop_folder();
  if (!desktop) return desktop;
  return *desktop + "/" + archive_name;
}

}  // namespace host
