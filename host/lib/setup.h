// The setup hook: runs once on the main thread when the loop is ready.
#pragma once

#include "framework/app/app.h"

namespace host {

fw::Result<void> setup_app(fw::App& app);

}  // namespace host
