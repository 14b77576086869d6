// Menu bars, trays and their items.
#include "framework/gtk/gtk_backend_class.h"

namespace fw::gtk_backend {
namespace {

const char* gdk_key_name(const std::string& key) {
  static const std::map<std::string, const char*> kNames = {{"space", "space"},
                                                            {"tab", "Tab"},
                                                            {"enter", "Return"},
                                                            {"escape", "Escape"},
                                                            {"backspace", "BackSpace"},
                                                            {"delete", "Delete"},
                                                            {"insert", "Insert"},
                                                            {"home", "Home"},
                                                            {"end", "End"},
                                                            {"pageup", "Page_Up"},
                                                            {"pagedown", "Page_Down"},
                                                            {"up", "Up"},
                                                            {"down", "Down"},
                                                            {"left", "Left"},
                                                            {"right", "Right"},
                                                            {"plus", "plus"},
                                                            {"minus", "minus"},
                                                            {"comma", "comma"},
                                                            {"period", "period"},
                                                            {"semicolon", "semicolon"},
                                                            {"slash", "slash"},
                                                            {"equal", "equal"}};
  auto it = kNames.find(key);
  return it == kNames.end() ? nullptr : it->second;
}

bool to_gdk(const Accelerator& accelerator, guint& key, GdkModifierType& mods) {
  if (accelerator.key.size() == 1) {
    key = gdk_unicode_to_keyval(static_cast<guint32>(accelerator.key[0]));
  } else if (accelerator.key[0] == 'f' && !gdk_key_name(accelerator.key)) {
    std::string name = "F" + accelerator.key.substr(1);
    key = gdk_keyval_from_name(name.c_str());
  } else {
    const char* name = gdk_key_name(accelerator.key);
    key = name ? gdk_keyval_from_name(name) : GDK_KEY_VoidSymbol;
  }
  if (key == GDK_KEY_VoidSymbol || key == 0) return false;
  int m = 0;
  if (accelerator.ctrl) m |= GDK_CONTROL_MASK;
  if (accelerator.shift) m |= GDK_SHIFT_MASK;
  if (accelerator.alt) m |= GDK_MOD1_MASK;
  if (accelerator.super) m |= GDK_SUPER_MASK;
  mods = static_cast<GdkModifierType>(m);
  return true;
}

const char* editing_command(StandardAction action) {
  switch (action) {
    case StandardAction::Undo:
      return WEBKIT_EDITING_COMMAND_UNDO;
    case StandardAction::Redo:
      return WEBKIT_EDITING_COMMAND_REDO;
    case StandardAction::Cut:
      return WEBKIT_EDITING_COMMAND_CUT;
    case StandardAction::Copy:
      return WEBKIT_EDITING_COMMAND_COPY;
    case StandardAction::Paste:
      return WEBKIT_EDITING_COMMAND_PASTE;
    case StandardAction::SelectAll:
      return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    default:
      return nullptr;
  }
}

}  // namespace

base::Result<void> GtkBackend::do_set_window_menu(const std::string& label, const std::vector<MenuItem>& menus) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return base::Error{"window not found: " + label};
  WindowRecord& r = *it->second;
  MenuOwner owner = MenuOwner::window(label);
  drop_items(owner);
  int old_height = 0;
  if (r.menubar) {
    old_height = r.menubar_height;
    gtk_widget_destroy(r.menubar);
    r.menubar = nullptr;
  }
  if (!r.accel) {
    g_autoptr(GtkAccelGroup) accel = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(r.window), accel);
    r.accel = accel;  // the window holds it
  }
  GtkWidget* bar = gtk_menu_bar_new();
  for (const auto& item : menus) gtk_menu_shell_append(GTK_MENU_SHELL(bar), build_item(item, owner, label, r.accel));
  gtk_box_pack_start(GTK_BOX(r.box), bar, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(r.box), bar, 0);
  gtk_widget_show_all(bar);
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_height(bar, &minimum, &natural);
  r.menubar = bar;
  r.menubar_height = natural;
  // The page keeps the size the window was made with: the bar adds to the
  // window (and to its minimum, which is the page's).
  int delta = natural - old_height;
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(r.window), &width, &height);
  gtk_window_resize(GTK_WINDOW(r.window), width, height + delta);
  return {};
}

base::Result<void> GtkBackend::do_create_tray(const TraySpec& spec) {
  if (trays_.count(spec.id)) return base::Error{"a tray with id `" + spec.id + "` already exists"};
  MenuOwner owner = MenuOwner::tray(spec.id);
  base::GObjectOwner<GtkWidget> menu(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
  for (const auto& item : spec.menu)
    gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), build_item(item, owner, "", nullptr));
  gtk_widget_show_all(menu.get());
  // The indicator speaks the StatusNotifierItem protocol and shows its menu
  // over DBusMenu; without a host for it on the session bus it falls back
  // to an XEmbed status icon. It finds its way onto the bus asynchronously
  // and, when that races with its own start, may never register with the
  // host: a connection made beforehand avoids the race.
  if (!session_bus_) session_bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!session_bus_) {
    // Without a session bus the indicator shows nothing at all: the status
    // icon stands in for it.
    auto icon = status_icon(spec, menu.get());
    trays_[spec.id] = TrayRecord{nullptr, std::move(menu), std::move(icon)};
    return {};
  }
  base::GObjectOwner<AppIndicator> indicator(
      app_indicator_new(spec.id.c_str(), spec.icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS));
  if (!spec.title.empty()) app_indicator_set_title(indicator.get(), spec.title.c_str());
  app_indicator_set_menu(indicator.get(), GTK_MENU(menu.get()));
  app_indicator_set_status(indicator.get(), APP_INDICATOR_STATUS_ACTIVE);
  trays_[spec.id] = TrayRecord{std::move(indicator), std::move(menu), nullptr};
  return {};
}

base::Result<void> GtkBackend::do_set_menu_item_text(const MenuOwner& owner, const std::string& id,
                                                     const std::string& text) {
  GtkWidget* item = find_item(owner, id);
  if (!item) return base::Error{"menu item not found: " + id};
  gtk_menu_item_set_label(GTK_MENU_ITEM(item), text.c_str());
  return {};
}

base::Result<void> GtkBackend::do_set_menu_item_checked(const MenuOwner& owner, const std::string& id, bool checked) {
  GtkWidget* item = find_item(owner, id);
  if (!item || !GTK_IS_CHECK_MENU_ITEM(item)) return base::Error{"menu item not found: " + id};
  // Setting the mark emits "toggled" only; "activate", which reports clicks, stays quiet.
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
  return {};
}

base::Result<bool> GtkBackend::do_menu_item_checked(const MenuOwner& owner, const std::string& id) const {
  GtkWidget* item = find_item(owner, id);
  if (!item || !GTK_IS_CHECK_MENU_ITEM(item)) return base::Error{"menu item not found: " + id};
  return static_cast<bool>(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
}

base::GObjectOwner<GObject> GtkBackend::status_icon(const TraySpec& spec, GtkWidget* menu) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkStatusIcon* icon = spec.icon.empty()                       ? gtk_status_icon_new()
                        : g_path_is_absolute(spec.icon.c_str()) ? gtk_status_icon_new_from_file(spec.icon.c_str())
                                                                : gtk_status_icon_new_from_icon_name(spec.icon.c_str());
  gtk_status_icon_set_name(icon, spec.id.c_str());
  if (!spec.title.empty()) gtk_status_icon_set_title(icon, spec.title.c_str());
  auto popup = +[](GtkStatusIcon*, gpointer data) { gtk_menu_popup_at_pointer(GTK_MENU(data), nullptr); };
  g_signal_connect(icon, "activate", G_CALLBACK(popup), menu);
  g_signal_connect(icon, "popup-menu", G_CALLBACK(+[](GtkStatusIcon* icon, guint, guint, gpointer data) {
                     gtk_menu_popup_at_pointer(GTK_MENU(data), nullptr);
                   }),
                   menu);
  gtk_status_icon_set_visible(icon, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  return base::GObjectOwner<GObject>(G_OBJECT(icon));
}

GtkWidget* GtkBackend::find_item(const MenuOwner& owner, const std::string& id) const {
  auto menu = menu_items_.find(owner);
  if (menu == menu_items_.end()) return nullptr;
  auto item = menu->second.find(id);
  return item == menu->second.end() ? nullptr : item->second.get();
}

void GtkBackend::drop_items(const MenuOwner& owner) {
  auto menu = menu_items_.find(owner);
  if (menu == menu_items_.end()) return;
  menu_items_.erase(menu);
}

GtkWidget* GtkBackend::build_item(const MenuItem& item, const MenuOwner& owner, const std::string& window_label,
                                  GtkAccelGroup* accel) {
  GtkWidget* widget = nullptr;
  switch (item.kind) {
    case MenuItemKind::Separator:
      return gtk_separator_menu_item_new();
    case MenuItemKind::Check:
      widget = gtk_check_menu_item_new_with_label(item.text.c_str());
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.checked);
      break;
    case MenuItemKind::Submenu: {
      widget = gtk_menu_item_new_with_label(item.text.c_str());
      GtkWidget* submenu = gtk_menu_new();
      if (accel) gtk_menu_set_accel_group(GTK_MENU(submenu), accel);
      for (const auto& child : item.items)
        gtk_menu_shell_append(GTK_MENU_SHELL(submenu), build_item(child, owner, window_label, accel));
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
      break;
    }
    case MenuItemKind::Normal:
    case MenuItemKind::Standard:
      widget = gtk_menu_item_new_with_label(item.text.c_str());
      break;
  }
  gtk_widget_set_sensitive(widget, item.enabled);
  if (item.kind != MenuItemKind::Submenu) {
    auto* action = new ItemAction{this, item.id, window_label, item.kind == MenuItemKind::Standard, item.action};
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(on_item_activate), action,
        [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); }, GConnectFlags(0));
  }
  if (!item.accelerator.empty()) {
    auto parsed = parse_accelerator(item.accelerator);
    guint key = 0;
    GdkModifierType mods{};
    if (parsed && to_gdk(*parsed, key, mods)) {
      // The editing keys belong to the focused page (text fields handle them
      // themselves); the menu only shows them.
      bool page_keys = item.kind == MenuItemKind::Standard && is_editing_action(item.action);
      GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
      if (accel && !page_keys)
        gtk_widget_add_accelerator(widget, "activate", accel, key, mods, GTK_ACCEL_VISIBLE);
      else if (label && GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, mods);
    }
  }
  if (!item.id.empty()) menu_items_[owner][item.id].reset(GTK_WIDGET(g_object_ref(widget)));
  return widget;
}

void GtkBackend::on_item_activate(GtkMenuItem*, gpointer data) {
  auto* action = static_cast<ItemAction*>(data);
  GtkBackend* self = action->backend;
  if (action->standard) {
    self->run_standard(action->action, action->window_label);
    return;
  }
  if (!action->id.empty() && self->delegate_) self->delegate_->on_menu_event(action->id);
}

void GtkBackend::run_standard(StandardAction action, const std::string& label) {
  auto it = windows_.find(label);
  WindowRecord* record = it == windows_.end() ? nullptr : it->second.get();
  switch (action) {
    case StandardAction::About:
      gtk_show_about_dialog(record ? GTK_WINDOW(record->window) : nullptr, "program-name", options_.app_name.c_str(),
                            "version", options_.app_version.c_str(), nullptr);
      return;
    case StandardAction::Hide:
      if (record) hide_in_place(*record);
      return;
    case StandardAction::Quit:
      // The application decides when the loop ends (a recording is saved
      // first); it is then torn down and its database closed.
      if (delegate_)
        delegate_->on_quit_requested(0);
      else
        exit(0);
      return;
    default:
      if (record) webkit_web_view_execute_editing_command(record->view, editing_command(action));
      return;
  }
}

}  // namespace fw::gtk_backend
