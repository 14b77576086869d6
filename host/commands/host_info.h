// What the interface learns about the host system.
#pragma once

#include "framework/core/json.h"

namespace host {

std::string get_os_version();
// {name, version, display_name}, keys in this order.
fw::OrderedJson get_platform_info();

}  // namespace host
