// plugin:fs — files for the page, within the plugin's path scope.
//
// Every path argument is absolute, or relative to a well-known folder named
// by `baseDir` ("AppData", ...). It is admitted when it matches the scope
// the ACL handed the call (see framework/scope/path_scope.h), or when the
// user gave it to the calling window (a dialog pick or a drop); otherwise
// the command fails with "forbidden path: {path}" and touches nothing.
//
// Bytes cross as Base64 text. Open files (create, read_text_file_lines) are
// resources of the calling page. File work runs on the blocking pool.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_fs_plugin();

}  // namespace fw
