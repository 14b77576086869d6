// Downloads the pages start (a link with a download attribute, a blob: or
// data: address). The web view would otherwise save them by itself into the
// Downloads folder; here each waits, unwritten, until the application answers
// with a place (normally after the user chose one in the save dialog), and is
// cancelled without one.
#include <memory>
#include <optional>
#include <string>

#include "base/gobject_owner.h"
#include "base/log.h"
#include "framework/gtk/gtk_backend_class.h"

namespace fw::gtk_backend {
namespace {

void place(WebKitDownload* download, const std::optional<std::string>& path) {
  g_autofree gchar* uri =
      path && g_path_is_absolute(path->c_str()) ? g_filename_to_uri(path->c_str(), nullptr, nullptr) : nullptr;
  if (!uri) {
    webkit_download_cancel(download);
    return;
  }
  // The save dialog has already asked before replacing a file.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
}

// A download waiting for its place. Only the first answer counts; one that is
// dropped unanswered (its dialog went with its window) cancels the download.
class PendingDownload {
 public:
  explicit PendingDownload(WebKitDownload* download) : download_(WEBKIT_DOWNLOAD(g_object_ref(download))) {}
  ~PendingDownload() {
    if (!answered_) webkit_download_cancel(download_.get());
  }
  PendingDownload(const PendingDownload&) = delete;
  PendingDownload& operator=(const PendingDownload&) = delete;

  void answer(const std::optional<std::string>& path) {
    if (answered_) return;
    answered_ = true;
    place(download_.get(), path);
  }

 private:
  base::GObjectOwner<WebKitDownload> download_;
  bool answered_ = false;
};

DownloadAnswer answer_for(WebKitDownload* download) {
  auto pending = std::make_shared<PendingDownload>(download);
  return [pending](std::optional<std::string> path) { pending->answer(path); };
}

// The name the page suggested, without any folder part.
std::string plain_name(const char* suggested) {
  g_autofree gchar* base = g_path_get_basename(suggested && *suggested ? suggested : "download");
  std::string name = base;
  if (name == "." || name == ".." || name == "/") name = "download";
  return name;
}

void on_download_failed(WebKitDownload*, GError* error, gpointer) {
  if (!g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
    base::log_err(std::string("[Download] failed: ") + error->message);
}

}  // namespace

void GtkBackend::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), nullptr);
}

gboolean GtkBackend::on_decide_destination(WebKitDownload* download, gchar* suggested_filename, gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  WebKitWebView* view = webkit_download_get_web_view(download);
  const WindowRecord* record = nullptr;
  for (const auto& [label, window] : self->windows_)
    if (window->view == view) record = window.get();
  if (!record || !self->delegate_) {
    webkit_download_cancel(download);
    return TRUE;
  }
  std::string label = record->label;
  std::string name = plain_name(suggested_filename);
  DownloadAnswer answer = answer_for(download);
  if (self->options_.download_answer_script.empty()) {
    self->delegate_->on_download(label, name, std::move(answer));
    return TRUE;
  }
  // Tests answer from the page: a path or null decides, anything else leaves
  // the download to the application.
  struct Asked {
    GtkBackend* backend;
    std::string label, name;
    DownloadAnswer answer;
  };
  const std::string& script = self->options_.download_answer_script;
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer user_data) {
        std::unique_ptr<Asked> asked(static_cast<Asked*>(user_data));
        g_autoptr(JSCValue) value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (value && jsc_value_is_string(value)) {
          g_autofree gchar* path = jsc_value_to_string(value);
          asked->answer(std::string(path));
        } else if (value && jsc_value_is_null(value)) {
          asked->answer(std::nullopt);
        } else if (asked->backend->delegate_ && asked->backend->has_window(asked->label)) {
          asked->backend->delegate_->on_download(asked->label, asked->name, std::move(asked->answer));
        } else {
          asked->answer(std::nullopt);
        }
      },
      new Asked{self, label, name, std::move(answer)});
  return TRUE;
}

}  // namespace fw::gtk_backend
