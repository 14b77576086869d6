// What the desktop's handlers are given, whatever a scope admits: "write a
// file, then open it" must not start a program, and a mail link must not
// attach a file of the user's to a message.
#pragma once

#include <chrono>
#include <string>

#include "base/result.h"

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

// What the handler is given for a path may_open_file would admit: a folder's
// own path; for a file, a private copy of exactly the bytes that were judged,
// made in its own folder (open to the user only) under copies_folder. A page
// that rewrites the file once the check has passed changes nothing that is
// opened. Refused, or failed, with the reason.
base::Result<std::string> openable_copy(const std::string& path, const std::string& copies_folder);

// Removes the copies under copies_folder made more than max_age ago.
void remove_old_copies(const std::string& copies_folder, std::chrono::seconds max_age);

// The reason given when may_open_file refuses a path.
inline constexpr const char* kNotAnOpenableType = "only documents, audio, images, archives and folders are opened";

}  // namespace fw
