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
                [](const UploadArgs& args) -> fw::Result<fw::Json> {
                  auto uploaded = upload_file_to_url(args);
                  if (!uploaded) return fw::Error{uploaded.error()};
                  return fw::Json(nullptr);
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
                [](const DownloadArgs& args) -> fw::Result<fw::Json> {
                  auto saved = download_audio_file(args);
                  if (!saved) return fw::Error{saved.error()};
                  return fw::Json(saved.value());
                }));
}

}  // namespace host
