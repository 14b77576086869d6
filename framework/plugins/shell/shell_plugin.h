// plugin:shell — open: hands a web, mail or telephone address (http, https,
// mailto, tel) to the desktop's handler; anything else is refused with
// "Not allowed to open url {}". Nothing else of a shell is offered.
#pragma once

#include <memory>

#include "framework/app/plugin.h"
#include "framework/plugins/opener/system_opener.h"

namespace fw {

std::unique_ptr<Plugin> make_shell_plugin(SystemOpener opener = desktop_opener());

}  // namespace fw
