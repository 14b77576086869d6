#include "host/transfer/transfer_commands.h"

#include "framework/app/app.h"
#include "host/commands/command_entry.h"
#include "host/transfer/download.h"
#include "host/transfer/upload.h"

namespace host {

void register_transfer_commands(fw::CommandTable& table) {
  table.add("upload_file_to_url", fw::CommandKind::Blocking,
            command<UploadArgs>(
                [](fw::ArgReader& in) {
                  UploadArgs args;
                  args.file_path = in.required<std::string>("filePath");
                  args.url = in.required<std::string>("url");
                  args.content_type = in.required<std::string>("contentType");
                  return args;
                },
                [](const UploadArgs& args, const fw::CallInfo& call) -> base::Result<base::Json> {
                  auto options = default_upload_options();
                  // A window without the grant keeps the empty scope, which sends nowhere.
                  if (auto scopes = call.app->plugin_scopes(call.window_label, call.origin, "plugin:http|fetch"))
                    options.url_scope = std::move(*scopes);
                  auto uploaded = upload_file_to_url(args, options);
                  if (!uploaded) return base::Error{uploaded.error()};
                  return base::Json(nullptr);
                }));
  table.add("download_audio_file", fw::CommandKind::Blocking,
            command<DownloadArgs>(
                [](fw::ArgReader& in) {
                  DownloadArgs args;
                  args.url = in.required<std::string>("url");
                  args.filename = in.required<std::string>("filename");
                  args.output_path = in.optional<std::string>("outputPath");
                  return args;
                },
                [](const DownloadArgs& args, const fw::CallInfo& call) -> base::Result<base::Json> {
                  DownloadOptions options;
                  // A window without the grant keeps the empty scope, which fetches nothing.
                  if (auto scopes = call.app->plugin_scopes(call.window_label, call.origin, "plugin:http|fetch"))
                    options.url_scope = std::move(*scopes);
                  auto saved = download_audio_file(args, options);
                  if (!saved) return base::Error{saved.error()};
                  return base::Json(saved.value());
                }));
}

}  // namespace host
