#include "host/transfer/download.h"

#include "framework/plugins/http/url_admission.h"
#include "host/files/file_names.h"
#include "host/files/output_path.h"
#include "host/files/replacing_file.h"
#include "host/files/user_folders.h"
#include "host/transfer/http_status.h"

namespace host {
namespace {

bool is_success(long status) { return status >= 200 && status <= 299; }

base::Result<std::string> target_path(const DownloadArgs& args) {
  if (args.output_path) return resolve_and_validate_output_path(*args.output_path);
  auto desktop = prepare_desktop_folder();
  if (!desktop) return desktop;
  return *desktop + "/" + sanitize_component(args.filename, "recording-audio.m4a");
}

}  // namespace

base::Result<std::string> download_audio_file(const DownloadArgs& args, const DownloadOptions& options) {
  auto target = target_path(args);
  if (!target) return target;
  if (!is_http_url(args.url)) return base::Error{"Failed to download audio: only http and https addresses are allowed"};
  auto url = fw::admit_url(options.url_scope, args.url);
  if (!url) return base::Error{"Failed to download audio: " + without_secrets(url.error(), args.url)};
  auto file = ReplacingFile::create(*target);
  if (!file) return base::Error{"Failed to create audio file: " + file.error()};

  fw::net::HttpRequest request;
  request.url = *url;
  request.allow_redirect = [&options](const std::string& next) {
    return static_cast<bool>(fw::admit_url(options.url_scope, next));
  };
  apply_limits(request, options.limits);
  std::optional<fw::net::HttpResponseHead> head;
  std::string write_error;
  auto result = fw::net::perform(
      request,
      [&](const char* data, std::size_t size) {
        if (!is_success(head->status)) return false;  // the body of an error is not the audio
        auto written = file->write(data, size);
        if (!written) write_error = written.error();
        return written.ok();
      },
      [&](const fw::net::HttpResponseHead& received) { head = received; });

  if (!write_error.empty()) return base::Error{"Failed to write audio file: " + write_error};
  if (head && !is_success(head->status))
    return base::Error{"Download failed with status: " + http_status_text(head->status)};
  if (!result) {
    std::string cause = without_secrets(result.error(), args.url);
    return base::Error{head ? "Failed to read audio data: " + cause : "Failed to download audio: " + cause};
  }
  if (!is_success(result->status))
    return base::Error{"Download failed with status: " + http_status_text(result->status)};
  // Without a path no dialog asked about a file already there: it stays.
  if (!args.output_path) {
    auto path = file->commit_beside_existing();
    if (!path) return base::Error{"Failed to write audio file: " + path.error()};
    return path;
  }
  if (auto committed = file->commit(); !committed)
    return base::Error{"Failed to write audio file: " + committed.error()};
  return *target;
}

}  // namespace host
