// Where an export's archive goes: the page's path once the write scopes
// allow it, or the Desktop folder (created when missing) under the
// archive's cleaned name, which always ends in ".zip".
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace host {

// Errors are the texts the export commands reply with.
base::Result<std::string> resolve_export_target(const std::string& zip_name,
                                                const std::optional<std::string>& output_path);

}  // namespace host
