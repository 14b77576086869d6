#include "framework/gtk/gtk_clipboard_provider.h"

#include <gtk/gtk.h>

namespace fw {
namespace {

class GtkClipboardProvider final : public ClipboardProvider {
 public:
  void read_text(std::function<void(std::optional<std::string>)> done) override {
    using Done = std::function<void(std::optional<std::string>)>;
    // Asked without waiting: the owner of the clipboard may be slow to answer.
    gtk_clipboard_request_text(
        clipboard(),
        [](GtkClipboard*, const gchar* text, gpointer data) {
          auto* finish = static_cast<Done*>(data);
          (*finish)(text ? std::optional<std::string>(text) : std::nullopt);
          delete finish;
        },
        new Done(std::move(done)));
  }
  void write_text(const std::string& text) override {
    gtk_clipboard_set_text(clipboard(), text.data(), static_cast<gint>(text.size()));
  }

 private:
  static GtkClipboard* clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }
};

}  // namespace

std::unique_ptr<ClipboardProvider> gtk_clipboard_provider() { return std::make_unique<GtkClipboardProvider>(); }

}  // namespace fw
