// download_audio_file: GETs a signed storage URL into a file the user chose
// (checked by the output-path rule) or onto the Desktop. The body streams to
// a temporary file beside the target that replaces it only when complete.
// The address, and every address a redirect leads to, must be one the
// calling page's own HTTP requests may reach.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "framework/bridge/acl.h"
#include "host/transfer/transfer_settings.h"

namespace host {

struct DownloadArgs {
  std::string url;
  std::string filename;
  std::optional<std::string> output_path;
};

struct DownloadOptions {
  TransferLimits limits;
  // Addresses the audio may come from: the calling page's HTTP scope. Empty
  // admits none.
  fw::Scopes url_scope;
};

// The saved file's path. Blocks until the download ends.
base::Result<std::string> download_audio_file(const DownloadArgs& args, const DownloadOptions& options);

}  // namespace host
