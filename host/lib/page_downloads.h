// Where a download the page starts (a map exported as an image, a file made
// in the page) is saved: the user picks the place in the save dialog, which
// opens in the Downloads folder with the name the page suggested. Cancelling
// the dialog writes nothing. The dialog is titled by the kind of file.
#pragma once

#include <memory>

#include "framework/app/app.h"
#include "framework/plugins/dialog/dialog_provider.h"

namespace host {

fw::DownloadHandler save_dialog_downloads(std::shared_ptr<fw::DialogProvider> dialogs);

}  // namespace host
