#include "tray_host.h"

#include <future>

namespace gui {
namespace {
using namespace std::chrono_literals;

const char kWatcherXml[] = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)";

// A text property of a menu row; missing ones read as fallback.
std::string text_property(GVariantDict* dict, const char* key, const char* fallback) {
  const gchar* value = nullptr;
  return g_variant_dict_lookup(dict, key, "&s", &value) ? value : fallback;
}
}  // namespace

TrayHost::TrayHost(const std::string& bus_address) {
  std::promise<void> started;
  auto ready = started.get_future();
  thread_ = std::thread([this, bus_address, &started] {
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    connection_ =
        g_dbus_connection_new_for_address_sync(bus_address.c_str(),
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr);
    if (connection_) serve();
    loop_ = g_main_loop_new(context_, FALSE);
    started.set_value();
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
  ready.wait();
}

TrayHost::~TrayHost() {
  if (loop_) g_main_loop_quit(loop_);
  if (thread_.joinable()) thread_.join();
  if (connection_) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  if (loop_) g_main_loop_unref(loop_);
  if (context_) g_main_context_unref(context_);
}

void TrayHost::serve() {
  static const GDBusInterfaceVTable vtable = {
      // Method calls.
      [](GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*, const gchar* method,
         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<TrayHost*>(data);
        if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
          const gchar* service = nullptr;
          g_variant_get(parameters, "(&s)", &service);
          {
            std::lock_guard lock(self->mutex_);
            self->item_sender_ = sender;
            // An item names either its object path or its bus name.
            self->item_path_ = service && service[0] == '/' ? service : "/StatusNotifierItem";
          }
          g_dbus_connection_emit_signal(connection, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                        "StatusNotifierItemRegistered", g_variant_new("(s)", sender), nullptr);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
      },
      // Properties.
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
         gpointer data) -> GVariant* {
        auto* self = static_cast<TrayHost*>(data);
        if (g_strcmp0(property, "IsStatusNotifierHostRegistered") == 0) return g_variant_new_boolean(TRUE);
        if (g_strcmp0(property, "ProtocolVersion") == 0) return g_variant_new_int32(0);
        std::lock_guard lock(self->mutex_);
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        if (!self->item_sender_.empty())
          g_variant_builder_add(&items, "s", (self->item_sender_ + self->item_path_).c_str());
        return g_variant_builder_end(&items);
      },
      nullptr,
      {}};
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
  g_dbus_connection_register_object(connection_, "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr,
                                    nullptr);
  g_dbus_node_info_unref(node);
  GVariant* reply = g_dbus_connection_call_sync(
      connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (reply) {
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    owns_name_ = result == 1;  // primary owner
    g_variant_unref(reply);
  }
}

bool TrayHost::wait_for_item(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard lock(mutex_);
      if (!item_sender_.empty()) return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

std::string TrayHost::menu_path() {
  std::string sender, path;
  {
    std::lock_guard lock(mutex_);
    sender = item_sender_;
    path = item_path_;
  }
  GVariant* reply =
      g_dbus_connection_call_sync(connection_, sender.c_str(), path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                                  g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), G_VARIANT_TYPE("(v)"),
                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (!reply) return {};
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  std::string menu = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  g_variant_unref(reply);
  return menu;
}

std::vector<TrayRow> TrayHost::menu_rows() {
  std::vector<TrayRow> rows;
  std::string path = menu_path();
  if (path.empty()) return rows;
  std::string sender;
  {
    std::lock_guard lock(mutex_);
    sender = item_sender_;
  }
  const gchar* const all_properties[] = {nullptr};
  GVariant* reply =
      g_dbus_connection_call_sync(connection_, sender.c_str(), path.c_str(), "com.canonical.dbusmenu", "GetLayout",
                                  g_variant_new("(ii^as)", 0, -1, all_properties), G_VARIANT_TYPE("(u(ia{sv}av))"),
                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (!reply) return rows;
  GVariant* layout = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(layout, 2);
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    TrayRow row;
    GVariant* properties = nullptr;
    g_variant_get(child, "(i@a{sv}@av)", &row.id, &properties, nullptr);
    GVariantDict dict;
    g_variant_dict_init(&dict, properties);
    row.type = text_property(&dict, "type", "standard");
    row.label = text_property(&dict, "label", "");
    row.toggle_type = text_property(&dict, "toggle-type", "");
    gint32 state = -1;
    if (g_variant_dict_lookup(&dict, "toggle-state", "i", &state)) row.toggle_state = state;
    gboolean flag = TRUE;
    if (g_variant_dict_lookup(&dict, "enabled", "b", &flag)) row.enabled = flag;
    if (g_variant_dict_lookup(&dict, "visible", "b", &flag)) row.visible = flag;
    g_variant_dict_clear(&dict);
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
    rows.push_back(row);
  }
  g_variant_unref(children);
  g_variant_unref(layout);
  g_variant_unref(reply);
  return rows;
}

bool TrayHost::click(const std::string& label) {
  for (const auto& row : menu_rows()) {
    if (row.label != label) continue;
    std::string sender;
    {
      std::lock_guard lock(mutex_);
      sender = item_sender_;
    }
    GVariant* reply =
        g_dbus_connection_call_sync(connection_, sender.c_str(), menu_path().c_str(), "com.canonical.dbusmenu", "Event",
                                    g_variant_new("(isvu)", row.id, "clicked", g_variant_new_int32(0), 0u), nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
  }
  return false;
}

}  // namespace gui
