// The built-in configuration: package, main window, plugin settings,
// permissions and the embedded assets. Built once at start and never changed.
#pragma once

#include "framework/app/config.h"

namespace host {

inline constexpr const char* kIdentifier = "com.stavrel.tolvek-desktop-app";
inline constexpr const char* kDeepLinkScheme = "tolvek";
// The page's host object and the message handler the bridge posts to.
inline constexpr const char* kPageGlobal = "__TOLVEK__";
inline constexpr const char* kMessageHandler = "tolvek";
inline constexpr const char* kDatabaseUrl = "sqlite:tolvek.db";

// The asset scheme of the app's own pages: "app://localhost/".
inline constexpr const char* kAssetScheme = "app";

fw::Config build_app_config();

// The Content-Security-Policy sent with every page: this build's, from the origins the
// page's build wrote into the embedded assets (see content_policy.h).
std::string content_security_policy();

}  // namespace host
