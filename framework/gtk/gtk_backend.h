// The real windowing backend: GTK 3 windows, each holding one WebKitGTK web
// view with its own content manager. Built-in assets are served on a custom
// URI scheme registered as secure and CORS-enabled.
#pragma once

#include <memory>
#include <string>

#include "framework/app/backend.h"

namespace fw {

struct GtkBackendOptions {
  std::string data_directory;  // web storage (local storage, IndexedDB)
  std::string cache_directory;
  bool developer_tools = false;  // inspector and console output on stdout
  bool automation = false;       // allow a WebDriver session to drive the web views
  std::string app_name = "app";
  std::string app_version = "0.0.0";
  std::string dev_url;   // pages may also navigate within this origin (debug builds)
  std::string icon_png;  // the application's icon as PNG bytes; empty: the desktop's default
  // Seconds between the web view processes' measurements of their own memory
  // (each reads the whole of /proc/self/smaps); 0 keeps WebKit's 30 s. The
  // system's own memory pressure still reaches them at once.
  double memory_check_seconds = 0;
  // Test builds: a script run in a page that starts a download; a string
  // result is where to save it, null cancels it, anything else leaves the
  // download to the application as usual. Empty: the application decides.
  std::string download_answer_script;
};

// Fails when there is no display to open.
base::Result<std::unique_ptr<Backend>> make_gtk_backend(const GtkBackendOptions& options);

}  // namespace fw
