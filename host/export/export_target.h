// Where an export's archive goes: the page's path once the write scopes
// allow it, or the Desktop folder (created when missing) under the
// archive's cleaned name, which always ends in ".zip". A page's path straight
// inside the user's Downloads folder gets that folder created when missing;
// any other missing folder is an error.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace host {

// Errors are the texts the export commands reply with.
base::Result<std::string> resolve_export_target(const std::string& zip_name,
                                                const std::optional<std::string>& output_path);

// What becomes of a file already at the target. A path the user confirmed in
// a save dialog replaces it; a save without a dialog (no path: the Desktop;
// or a page's own choice, as the quick export's Downloads) keeps it and takes
// the first free name beside it, as a browser's download does.
enum class ExistingFile { Replace, Keep };

// The page's "existingFile" argument ("replace" or "keep"); absent or null
// keeps a file only when there is no path. Errors are the bridge's argument text.
base::Result<ExistingFile> read_existing_file(const std::string& command, const std::optional<std::string>& value,
                                              const std::optional<std::string>& output_path);

}  // namespace host
