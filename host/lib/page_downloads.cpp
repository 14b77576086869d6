#include "host/lib/page_downloads.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/xdg_dirs.h"

namespace host {
namespace {

// The save dialog says what it saves, as the app's own dialogs do; a file
// whose kind its name does not tell gets the plain title.
std::string dialog_title(const std::string& file_name) {
  struct Kind {
    std::string_view extension;
    std::string_view title;
  };
  static constexpr std::array kinds{
      Kind{"png", "Save image"},  Kind{"jpg", "Save image"}, Kind{"jpeg", "Save image"},   Kind{"svg", "Save image"},
      Kind{"webp", "Save image"}, Kind{"pdf", "Save PDF"},   Kind{"opml", "Save outline"}, Kind{"zip", "Save archive"},
      Kind{"wav", "Save audio"},  Kind{"mp3", "Save audio"}, Kind{"m4a", "Save audio"},
  };
  auto dot = file_name.rfind('.');
  if (dot == std::string::npos || dot == 0) return "Save As";
  std::string extension = file_name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.extension == extension; });
  return kind == kinds.end() ? "Save As" : std::string(kind->title);
}

}  // namespace

fw::DownloadHandler save_dialog_downloads(std::shared_ptr<fw::DialogProvider> dialogs) {
  return [dialogs = std::move(dialogs)](fw::App& app, const std::string& label, const std::string& suggested_name,
                                        fw::DownloadAnswer answer) {
    fw::FileDialogOptions options;
    options.kind = fw::FileDialogKind::Save;
    options.title = dialog_title(suggested_name);
    auto folder = os::download_dir();
    options.default_path = folder ? *folder + "/" + suggested_name : suggested_name;
    dialogs->choose_files(app.backend().native_handle(label), options,
                          [answer = std::move(answer)](std::vector<std::string> paths) {
                            answer(paths.empty() ? std::nullopt : std::optional<std::string>(paths.front()));
                          });
  };
}

}  // namespace host
