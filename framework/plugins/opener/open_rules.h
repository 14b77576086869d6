// What the desktop's handlers are given, whatever a scope admits: "write a
// file, then open it" must not start a program, and a mail link must not
// attach a file of the user's to a message.
#pragma once

#include <string>

#include "framework/scope/url_scope.h"

namespace fw {

// False for a mailto: link with an attachment parameter (attach, attachment).
bool may_open_url(const ParsedUrl& url);

// True for a folder, and for a regular file without execute bits whose
// extension names a document, audio, image or archive type, whose first
// bytes are that type's (text types: no NUL byte, no "#!", no launcher; no
// Java archive under a zip's name), and whose type as the system guesses it
// from the name and the bytes is one of those. Everything else, missing
// paths included, is refused: a handler picks its program by the content as
// much as by the name.
bool may_open_file(const std::string& path);

// The reason given when may_open_file refuses a path.
inline constexpr const char* kNotAnOpenableType = "only documents, audio, images, archives and folders are opened";

}  // namespace fw
