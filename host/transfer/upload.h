// upload_file_to_url: PUTs one local file to a signed storage URL, streamed
// from disk with a fixed Content-Length. Only files of the application's data
// folder and of the recording device's drive may be sent, and only to
// addresses the page's own HTTP requests may reach.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/result.h"
#include "framework/bridge/acl.h"
#include "host/transfer/transfer_settings.h"

namespace host {

struct UploadArgs {
  std::string file_path;
  std::string url;
  std::string content_type;
};

struct UploadOptions {
  TransferLimits limits;
  // Folders whose files may be uploaded; by default the application data
  // folder and the mounted device drives.
  std::function<std::vector<std::string>()> allowed_folders;
  // Addresses the file may be sent to: the calling page's HTTP scope. Empty
  // admits none.
  fw::Scopes url_scope;
};

UploadOptions default_upload_options();

// Blocks until the storage service has answered.
base::Result<void> upload_file_to_url(const UploadArgs& args, const UploadOptions& options = default_upload_options());

}  // namespace host
