// plugin:opener — open_url, open_path and reveal_item_in_dir, each within
// the scope the ACL handed the call: URL entries for open_url, path entries
// for the other two (checked as framework/scope/path_scope.h says), and
// never what open_rules.h refuses. A file is handed over as a private copy
// of the bytes that were checked, under the app's cache folder ("opened"),
// and copies a day old are removed.
// Refusals: "Not allowed to open url {}" and "Not allowed to open path {}".
#pragma once

#include <memory>

#include "framework/app/plugin.h"
#include "framework/plugins/opener/system_opener.h"

namespace fw {

std::unique_ptr<Plugin> make_opener_plugin(SystemOpener opener = desktop_opener());

}  // namespace fw
