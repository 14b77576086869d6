#include "framework/gtk/gtk_dialog_provider.h"

#include <gtk/gtk.h>

namespace fw {
namespace {

constexpr const char* kDoneKey = "fw-dialog-done";

// The answer callback lives on the dialog: a dialog that goes away unanswered
// (its window closed) frees it without calling it.
template <typename Done>
void keep_until_answered(GObject* dialog, Done* done) {
  g_object_set_data_full(dialog, kDoneKey, done, [](gpointer data) { delete static_cast<Done*>(data); });
}

// "*.[mM][pP]3": GTK 3 filters match patterns with letter case.
std::string any_case_pattern(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += g_ascii_tolower(c);
      pattern += g_ascii_toupper(c);
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

class GtkDialogProvider final : public DialogProvider {
 public:
  void choose_files(void* parent, const FileDialogOptions& options,
                    std::function<void(std::vector<std::string>)> done) override {
    GtkFileChooserAction action = options.kind == FileDialogKind::Save          ? GTK_FILE_CHOOSER_ACTION_SAVE
                                  : options.kind == FileDialogKind::OpenFolders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                                : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        options.title.empty() ? nullptr : options.title.c_str(), parent ? GTK_WINDOW(parent) : nullptr, action,
        options.kind == FileDialogKind::Save ? "_Save" : "_Open", "_Cancel");
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_select_multiple(files, options.multiple && options.kind != FileDialogKind::Save);
    if (options.kind == FileDialogKind::Save) gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    for (const auto& filter : options.filters) {
      GtkFileFilter* gtk_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
      for (const auto& extension : filter.extensions)
        gtk_file_filter_add_pattern(gtk_filter, extension == "*" ? "*" : any_case_pattern(extension).c_str());
      gtk_file_chooser_add_filter(files, gtk_filter);
    }
    if (options.default_path) {
      const std::string& path = *options.default_path;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
        gtk_file_chooser_set_current_folder(files, path.c_str());
      } else if (options.kind == FileDialogKind::Save) {
        g_autofree gchar* folder = g_path_get_dirname(path.c_str());
        g_autofree gchar* name = g_path_get_basename(path.c_str());
        if (g_path_is_absolute(path.c_str())) gtk_file_chooser_set_current_folder(files, folder);
        gtk_file_chooser_set_current_name(files, name);
      } else {
        gtk_file_chooser_set_filename(files, path.c_str());
      }
    }
    using Done = std::function<void(std::vector<std::string>)>;
    keep_until_answered(G_OBJECT(chooser), new Done(std::move(done)));
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer) {
                       auto* finish = static_cast<Done*>(g_object_steal_data(G_OBJECT(dialog), kDoneKey));
                       if (!finish) return;
                       std::vector<std::string> paths;
                       if (response == GTK_RESPONSE_ACCEPT) {
                         GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
                         for (GSList* item = names; item; item = item->next)
                           paths.emplace_back(static_cast<char*>(item->data));
                         g_slist_free_full(names, g_free);
                       }
                       (*finish)(std::move(paths));
                       delete finish;
                       g_object_unref(dialog);
                     }),
                     nullptr);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  }

  void show_message(void* parent, const MessageOptions& options, std::function<void(bool)> done) override {
    GtkMessageType type = options.kind == MessageKind::Error      ? GTK_MESSAGE_ERROR
                          : options.kind == MessageKind::Warning  ? GTK_MESSAGE_WARNING
                          : options.buttons == MessageButtons::Ok ? GTK_MESSAGE_INFO
                                                                  : GTK_MESSAGE_QUESTION;
    GtkWidget* dialog =
        gtk_message_dialog_new(parent ? GTK_WINDOW(parent) : nullptr,
                               static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
                               GTK_BUTTONS_NONE, "%s", options.message.c_str());
    if (!options.title.empty()) gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
    auto label = [](const std::optional<std::string>& own, const char* standard) {
      return own ? own->c_str() : standard;
    };
    switch (options.buttons) {
      case MessageButtons::Ok:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(options.accept_label, "_OK"), GTK_RESPONSE_OK);
        break;
      case MessageButtons::OkCancel:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(options.reject_label, "_Cancel"), GTK_RESPONSE_CANCEL);
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(options.accept_label, "_OK"), GTK_RESPONSE_OK);
        break;
      case MessageButtons::YesNo:
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(options.reject_label, "_No"), GTK_RESPONSE_NO);
        gtk_dialog_add_button(GTK_DIALOG(dialog), label(options.accept_label, "_Yes"), GTK_RESPONSE_YES);
        break;
    }
    using Done = std::function<void(bool)>;
    keep_until_answered(G_OBJECT(dialog), new Done(std::move(done)));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer) {
                       auto* finish = static_cast<Done*>(g_object_steal_data(G_OBJECT(self), kDoneKey));
                       if (!finish) return;
                       (*finish)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
                       delete finish;
                       gtk_widget_destroy(GTK_WIDGET(self));
                     }),
                     nullptr);
    gtk_widget_show(dialog);
  }
};

}  // namespace

std::unique_ptr<DialogProvider> gtk_dialog_provider() { return std::make_unique<GtkDialogProvider>(); }

}  // namespace fw
