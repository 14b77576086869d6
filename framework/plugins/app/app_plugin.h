// plugin:app — what the page may learn about the application itself.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

inline constexpr const char* kFrameworkVersion = "1.0.0";

// version, name, identifier (from the package settings) and framework_version.
std::unique_ptr<Plugin> make_app_plugin();

}  // namespace fw
