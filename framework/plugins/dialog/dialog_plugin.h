// plugin:dialog — open and save pickers and message boxes (message, ask,
// confirm) shown over the calling window.
//
//   open {title?, filters?: [{name, extensions}], multiple?, directory?,
//         recursive?, defaultPath?} -> null | path | [paths] (multiple)
//   save {title?, filters?, defaultPath?} -> null | path
//   message {message, title?, kind?: "info"|"warning"|"error", okLabel?} -> null
//   ask {message, title?, kind?, yesLabel?, noLabel?} -> bool
//   confirm {message, title?, kind?, okLabel?, cancelLabel?} -> bool
//
// A path the user picks is granted to the calling window's file commands for
// the rest of the session (a folder with everything below it when
// `recursive` is set).
#pragma once

#include <memory>

#include "framework/app/plugin.h"
#include "framework/plugins/dialog/dialog_provider.h"

namespace fw {

// The desktop's dialogs are framework/gtk/gtk_dialog_provider.h; tests bring their own.
std::unique_ptr<Plugin> make_dialog_plugin(std::unique_ptr<DialogProvider> provider);

}  // namespace fw
