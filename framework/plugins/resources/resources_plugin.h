// plugin:resources — close: lets a page release a resource it holds (an
// open file, an HTTP response) before its page goes.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_resources_plugin();

}  // namespace fw
