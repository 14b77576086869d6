// The user's folders that exports and downloads may write to. Read at call
// time, so tests can point HOME and the XDG variables elsewhere.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace host {

// $HOME when set and not empty, else the user database's entry.
std::optional<std::string> user_home();
// The XDG Desktop, Documents and Downloads folders (their defaults below the
// home folder).
std::optional<std::string> user_desktop_dir();
std::optional<std::string> user_documents_dir();
std::optional<std::string> user_download_dir();

// The Desktop or Downloads folder, created with any missing parents under the
// user's umask. Errors are the texts the commands reply with.
base::Result<std::string> prepare_desktop_folder();
base::Result<std::string> prepare_download_folder();

}  // namespace host
