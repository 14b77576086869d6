// Where exports and downloads may write: below the user's Desktop, Documents
// or home folder, after resolving symbolic links. A final component that is
// itself a link (dangling or not) is refused, so a link cannot redirect the
// write somewhere else. Hidden names below those folders are refused too, so
// a page cannot replace ~/.bashrc or write into ~/.config.
#pragma once

#include <string>

#include "base/result.h"

namespace host {

// The absolute, resolved path to write to, or the error text to reply with.
// The path is taken literally: no "~" expansion; relative to the working folder.
base::Result<std::string> resolve_and_validate_output_path(const std::string& path);

}  // namespace host
