// The desktop's clipboard, through GTK. Main thread only.
#pragma once

#include <memory>

#include "framework/plugins/clipboard/clipboard_provider.h"

namespace fw {

std::unique_ptr<ClipboardProvider> gtk_clipboard_provider();

}  // namespace fw
