#include "host/transfer/transfer_commands.h"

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
                [](const UploadArgs& args) -> base::Result<base::Json> {
                  auto uploaded = upload_file_to_url(args);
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
                [](const DownloadArgs& args) -> base::Result<base::Json> {
                  auto saved = download_audio_file(args);
                  if (!saved) return base::Error{saved.error()};
                  return base::Json(saved.value());
                }));
}

}  // namespace host
