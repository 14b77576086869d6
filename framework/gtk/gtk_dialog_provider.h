// File pickers and message boxes, as GTK dialogs. Main thread only.
#pragma once

#include <memory>

#include "framework/plugins/dialog/dialog_provider.h"

namespace fw {

std::unique_ptr<DialogProvider> gtk_dialog_provider();

}  // namespace fw
