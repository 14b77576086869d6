// download_audio_file: GETs a signed storage URL into a file the user chose
// (checked by the output-path rule) or onto the Desktop. The body streams to
// a temporary file beside the target that replaces it only when complete.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "host/transfer/transfer_settings.h"

namespace host {

struct DownloadArgs {
  std::string url;
  std::string filename;
  std::optional<std::string> output_path;
};

// The saved file's path. Blocks until the download ends.
base::Result<std::string> download_audio_file(const DownloadArgs& args, const TransferLimits& limits = {});

}  // namespace host
