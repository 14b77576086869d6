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

}  // namespace host
