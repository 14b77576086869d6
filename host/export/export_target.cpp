#include "host/export/export_target.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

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

// The same folder once repeated separators, "." and a trailing separator are
// gone; the folder may not exist yet, so links cannot be resolved.
std::filesystem::path lexical_folder(const std::string& path) {
  auto folder = std::filesystem::path(path).lexically_normal();
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

bool is_directly_inside(const std::string& path, const std::optional<std::string>& folder) {
  if (!folder) return false;
  auto target = std::filesystem::path(path).lexically_normal();
  return target.is_absolute() && target.has_filename() && target.parent_path() == lexical_folder(*folder);
}

}  // namespace

base::Result<std::string> resolve_export_target(const std::string& zip_name,
                                                const std::optional<std::string>& output_path) {
  if (output_path) {
    // The quick export writes straight into Downloads, which a new account
    // may not have yet. Only that folder is made, never a page's own folders.
    if (is_directly_inside(*output_path, user_download_dir())) RETURN_IF_ERROR(prepare_download_folder());
    return resolve_and_validate_output_path(*output_path);
  }
  std::string archive_name = sanitize_component(zip_name, "recording-export");
  if (!ends_with_zip(archive_name)) archive_name += ".zip";
  auto desktop = prepare_desktop_folder();
  if (!desktop) return desktop;
  return *desktop + "/" + archive_name;
}

base::Result<ExistingFile> read_existing_file(const std::string& command, const std::optional<std::string>& value,
                                              const std::optional<std::string>& output_path) {
  if (!value) return output_path ? ExistingFile::Replace : ExistingFile::Keep;
  if (*value == "replace") return ExistingFile::Replace;
  if (*value == "keep") return ExistingFile::Keep;
  return base::Error{"invalid args `existingFile` for command `" + command + "`: expected \"replace\" or \"keep\""};
}

}  // namespace host
