// plugin:clipboard — read_text (fails with "The clipboard holds no text"
// when it holds none) and write_text {text}.
#pragma once

#include <memory>

#include "framework/app/plugin.h"
#include "framework/plugins/clipboard/clipboard_provider.h"

namespace fw {

// The desktop's clipboard is framework/gtk/gtk_clipboard_provider.h; tests bring their own.
std::unique_ptr<Plugin> make_clipboard_plugin(std::unique_ptr<ClipboardProvider> provider);

}  // namespace fw
