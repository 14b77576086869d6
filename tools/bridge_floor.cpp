// The web view's own floor for a page-to-host call: a page posts messages with
// reply to a script message handler that answers each one at once, awaiting
// each before the next, as a page awaits invoke. The message and the answer
// are JSON texts of the size the app's bridge sends. Prints the mean round trip
// in microseconds (make bench sets the app's invoke beside it).
//
//   bridge_floor [count]   (default 1000; needs a display)
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* kPage = R"(<!doctype html><html><body><script>
(async () => {
  const count = Number(new URLSearchParams(location.search).get('count'));
  const floor = window.webkit.messageHandlers.floor;
  const message = JSON.stringify({ t: 'x'.repeat(43), cmd: 'plugin:app|version', args: {} });
  JSON.parse(await floor.postMessage(message));  // the first call warms the path up
  const begin = performance.now();
  for (let i = 0; i < count; i++) JSON.parse(await floor.postMessage(message));
  window.webkit.messageHandlers.done.postMessage(String((performance.now() - begin) * 1000 / count));
})();
</script></body></html>)";

gboolean on_floor(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "\"0.1.0\"");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void on_done(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  gchar* micros = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  std::printf("%s\n", micros);
  g_free(micros);
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (count <= 0 || !gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "usage: bridge_floor [count > 0] (needs a display)\n");
    return 2;
  }
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "floor", nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "done");
  g_signal_connect(content, "script-message-with-reply-received::floor", G_CALLBACK(on_floor), nullptr);
  g_signal_connect(content, "script-message-received::done", G_CALLBACK(on_done), nullptr);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  std::string base = "http://floor.invalid/?count=" + std::to_string(count);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, base.c_str());
  gtk_main();
  return 0;
}
