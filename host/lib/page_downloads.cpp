#include "host/lib/page_downloads.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/xdg_dirs.h"

namespace host {

fw::DownloadHandler save_dialog_downloads(std::shared_ptr<fw::DialogProvider> dialogs) {
  return [dialogs = std::move(dialogs)](fw::App& app, const std::string& label, const std::string& suggested_name,
                                        fw::DownloadAnswer answer) {
    fw::FileDialogOptions options;
    options.kind = fw::FileDialogKind::Save;
    options.title = "Save As";
    auto folder = os::download_dir();
    options.default_path = folder ? *folder + "/" + suggested_name : suggested_name;
    dialogs->choose_files(app.backend().native_handle(label), options,
                          [answer = std::move(answer)](std::vector<std::string> paths) {
                            answer(paths.empty() ? std::nullopt : std::optional<std::string>(paths.front()));
                          });
  };
}

}  // namespace host
