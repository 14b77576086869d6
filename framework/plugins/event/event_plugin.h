// plugin:event — the page's side of the event hub: listen, unlisten, emit, emit_to.
#pragma once

#include <memory>

#include "framework/app/plugin.h"

namespace fw {

std::unique_ptr<Plugin> make_event_plugin();

}  // namespace fw
