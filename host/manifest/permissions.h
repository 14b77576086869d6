// Which plugin commands the app's pages may call, from which windows, and
// within which scopes. Built once with the configuration; nothing is
// granted or revoked at run time (except the paths a user picks or drops,
// which the framework grants to that window for the session).
#pragma once

#include <optional>
#include <string>

#include "framework/bridge/acl.h"

namespace host {

// The folders the scopes' variables stand for: $TEMP, $APPDATA, $DOWNLOAD,
// $DESKTOP. An entry whose folder is unknown is left out.
struct ScopeFolders {
  std::optional<std::string> temp, app_data, download, desktop;
};

ScopeFolders scope_folders();  // this system's

// Release builds leave out the development server's origin and the
// localhost entries of the HTTP scope.
fw::Acl build_acl(const ScopeFolders& folders, bool release_build);
fw::Acl build_acl();  // this build, this system

}  // namespace host
