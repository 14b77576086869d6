#include "framework/gtk/web_view_release.h"

#include <vector>

namespace fw::gtk {

void release_internal_widgets(WebKitWebView* view) {
  // Only the internal children: the ones the page's own content put there
  // (none in our windows) go with the view as any container's do.
  std::vector<GtkWidget*> internal;
  gtk_container_forall(
      GTK_CONTAINER(view),
      [](GtkWidget* child, gpointer data) {
        if (GTK_IS_TEXT_VIEW(child)) static_cast<std::vector<GtkWidget*>*>(data)->push_back(child);
      },
      &internal);
  // Removing it is what the view does itself when it lets go of the text view
  // properly: the view drops its pointer and the parent's reference goes.
  for (GtkWidget* child : internal) gtk_container_remove(GTK_CONTAINER(view), child);
}

}  // namespace fw::gtk
