// plugin:path — the well-known folders by name (resolve_directory) and text
// operations on paths: join, normalize, resolve, dirname, basename, extname,
// is_absolute.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_path_plugin();

}  // namespace fw
