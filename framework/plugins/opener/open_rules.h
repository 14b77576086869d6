// What the desktop's handlers are never given, whatever a scope admits:
// "write a file, then open it" must not start a program, and a mail link
// must not attach a file of the user's to a message.
#pragma once

#include <string>

#include "framework/scope/url_scope.h"

namespace fw {

// False for a mailto: link with an attachment parameter (attach, attachment).
bool may_open_url(const ParsedUrl& url);

// False for a file a handler could run: any execute bit, a program's or
// script's first bytes (ELF, "#!"), or a .desktop launcher. Links are
// followed; folders and missing paths pass (the handler reports those).
bool may_open_file(const std::string& path);

}  // namespace fw
