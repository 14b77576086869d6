#include "os/linux/x11_snapshot.h"

#include <glib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace os::x11 {
namespace {

struct Atoms {
  xcb_atom_t client_list, client_list_stacking, active_window, current_desktop;
  xcb_atom_t wm_name, utf8_string, wm_pid, wm_state, state_hidden, window_type, type_desktop, wm_desktop;
};

const char* const kAtomNames[] = {"_NET_CLIENT_LIST",
                                  "_NET_CLIENT_LIST_STACKING",
                                  "_NET_ACTIVE_WINDOW",
                                  "_NET_CURRENT_DESKTOP",
                                  "_NET_WM_NAME",
                                  "UTF8_STRING",
                                  "_NET_WM_PID",
                                  "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN",
                                  "_NET_WM_WINDOW_TYPE",
                                  "_NET_WM_WINDOW_TYPE_DESKTOP",
                                  "_NET_WM_DESKTOP"};
constexpr size_t kAtomCount = sizeof(kAtomNames) / sizeof(kAtomNames[0]);
static_assert(sizeof(Atoms) == kAtomCount * sizeof(xcb_atom_t));

// Longest title read, in 32-bit units: 16 KiB is far beyond any real title.
constexpr uint32_t kTitleWords = 4096;
constexpr uint32_t kListWords = 16384;
constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
// Change notifications pile up on the server while nobody looks; after a
// pause this long the connection and what it knew are dropped and rebuilt.
constexpr auto kIdleReset = std::chrono::seconds(30);

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> own(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_get_property_cookie_t ask(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                              uint32_t words) {
  return xcb_get_property(c, 0, w, property, type, 0, words);
}

Reply<xcb_get_property_reply_t> answer(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  auto reply = own(xcb_get_property_reply(c, cookie, &error));
  std::free(error);
  if (reply && reply->type == XCB_ATOM_NONE) reply.reset();
  return reply;
}

std::vector<uint32_t> cardinals(const xcb_get_property_reply_t* reply) {
  if (!reply || reply->format != 32) return {};
  auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply) / 4);
}

std::optional<uint32_t> cardinal(const xcb_get_property_reply_t* reply) {
  auto values = cardinals(reply);
  if (values.empty()) return std::nullopt;
  return values.front();
}

std::string bytes(const xcb_get_property_reply_t* reply) {
  if (!reply || reply->format != 8) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
}

// Titles come from other programs: make them valid UTF-8 before anyone
// copies them into JSON or logs.
std::string valid_utf8(const std::string& text) {
  g_autofree gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  return valid;
}

std::string latin1_to_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char ch : text) {
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else {
      out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
  }
  return out;
}

// What a window says about itself, and whether it is mapped; kept until the
// server reports a change.
struct Properties {
  bool mapped = false;
  bool override_redirect = false;
  bool has_class = false;
  std::string instance, wm_class, title;
  pid_t pid = 0;
  bool minimised = false;
  bool desktop_element = false;
  std::optional<uint32_t> desktop;
  bool stale = false;
};

struct PropertyCookies {
  xcb_get_property_cookie_t wm_class, pid, state, type, desktop, net_name, name;
};

struct RootState {
  std::vector<uint32_t> bottom_to_top;
  std::vector<uint32_t> mapping_order;
  bool managed = false;
  std::optional<uint32_t> current_desktop;
  std::optional<uint32_t> active;
};

class Tracker {
 public:
  std::optional<Snapshot> snapshot() {
    std::lock_guard lock(mutex_);
    xcb_connection_t* c = connect();
    if (!c) return std::nullopt;
    auto root = read_root(c, true);
    if (!root) return std::nullopt;

    std::vector<uint32_t> front_to_back(root->bottom_to_top.rbegin(), root->bottom_to_top.rend());
    auto found = look_at(c, front_to_back, *root);
    if (!found) return std::nullopt;
    Snapshot snapshot;
    snapshot.windows = std::move(*found);
    snapshot.active = root->active;
    snapshot.mapping_order = std::move(root->mapping_order);
    if (!root->managed) {
      // Creation order is the nearest thing to launch order the server keeps.
      for (const auto& window : snapshot.windows) snapshot.mapping_order.push_back(window.id);
      std::sort(snapshot.mapping_order.begin(), snapshot.mapping_order.end());
    }
    // Forget windows that left the list, so the cache stays as large as the desktop.
    if (cache_.size() > front_to_back.size()) {
      std::unordered_set<uint32_t> listed(front_to_back.begin(), front_to_back.end());
      std::erase_if(cache_, [&](const auto& entry) { return !listed.count(entry.first); });
    }
    return snapshot;
  }

  std::optional<ClientWindow> focused() {
    std::lock_guard lock(mutex_);
    xcb_connection_t* c = connect();
    if (!c) return std::nullopt;
    auto root = read_root(c, false);
    if (!root || !root->active) return std::nullopt;
    auto found = look_at(c, {*root->active}, *root);
    if (!found || found->empty()) return std::nullopt;
    return found->front();
  }

 private:
  xcb_connection_t* connect() {
    auto now = std::chrono::steady_clock::now();
    if (conn_ && (xcb_connection_has_error(conn_) || now - last_use_ > kIdleReset)) close();
    last_use_ = now;
    if (!conn_) open();
    return conn_;
  }

  void open() {
    int screen_number = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screen_number);
    if (!conn || xcb_connection_has_error(conn)) {
      if (conn) xcb_disconnect(conn);
      return;
    }
    const xcb_setup_t* setup = xcb_get_setup(conn);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) {
      xcb_disconnect(conn);
      return;
    }
    xcb_intern_atom_cookie_t cookies[kAtomCount];
    for (size_t i = 0; i < kAtomCount; ++i)
      cookies[i] = xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    xcb_atom_t* out = reinterpret_cast<xcb_atom_t*>(&atoms_);
    for (size_t i = 0; i < kAtomCount; ++i) {
      auto reply = own(xcb_intern_atom_reply(conn, cookies[i], nullptr));
      out[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    conn_ = conn;
    root_ = screens.data->root;
    // The bits of an id that name the client; the rest numbers its resources.
    client_mask_ = ~setup->resource_id_mask;
  }

  void close() {
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
    cache_.clear();
  }

  // The root's lists, focus and workspace. Reading their answers also takes
  // in every change notification sent before them, which are applied here.
  std::optional<RootState> read_root(xcb_connection_t* c, bool with_lists) {
    uint32_t list_words = with_lists ? kListWords : 0;
    auto stacking_cookie = ask(c, root_, atoms_.client_list_stacking, XCB_ATOM_WINDOW, list_words);
    auto list_cookie = ask(c, root_, atoms_.client_list, XCB_ATOM_WINDOW, list_words);
    auto active_cookie = ask(c, root_, atoms_.active_window, XCB_ATOM_WINDOW, 1);
    auto desktop_cookie = ask(c, root_, atoms_.current_desktop, XCB_ATOM_CARDINAL, 1);
    auto focus_cookie = xcb_get_input_focus(c);
    auto stacking = answer(c, stacking_cookie);
    auto list = answer(c, list_cookie);
    auto active = answer(c, active_cookie);
    auto desktop = answer(c, desktop_cookie);
    auto focus = own(xcb_get_input_focus_reply(c, focus_cookie, nullptr));
    if (xcb_connection_has_error(c)) return std::nullopt;
    apply_notifications(c);

    RootState root;
    root.managed = stacking != nullptr;
    root.current_desktop = cardinal(desktop.get());
    // A window manager keeps the stacking list of its clients (bottom to
    // top) and names the active one; without one the root's children are
    // the clients, also bottom to top, and the input focus tells the front.
    if (root.managed) {
      root.bottom_to_top = cardinals(stacking.get());
      root.mapping_order = list ? cardinals(list.get()) : root.bottom_to_top;
      auto window = cardinal(active.get());
      if (window && *window != XCB_WINDOW_NONE) root.active = *window;
    } else {
      if (with_lists) {
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root_), nullptr));
        if (tree) {
          auto* children = xcb_query_tree_children(tree.get());
          root.bottom_to_top.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
      }
      if (focus && focus->focus != XCB_WINDOW_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT &&
          focus->focus != root_)
        root.active = top_level_of(c, focus->focus);
    }
    return root;
  }

  void apply_notifications(xcb_connection_t* c) {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(c)) {
      switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
          auto found = cache_.find(reinterpret_cast<xcb_property_notify_event_t*>(event)->window);
          if (found != cache_.end()) found->second.stale = true;
          break;
        }
        case XCB_MAP_NOTIFY: {
          auto found = cache_.find(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
          if (found != cache_.end()) found->second.mapped = true;
          break;
        }
        case XCB_UNMAP_NOTIFY: {
          auto found = cache_.find(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
          if (found != cache_.end()) found->second.mapped = false;
          break;
        }
        case XCB_DESTROY_NOTIFY:
          cache_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
          break;
        default:
          break;  // errors of requests on windows that vanished meanwhile, and the rest
      }
      std::free(event);
    }
  }

  // Without a window manager, focus may sit on a child: climb to the window
  // whose parent is the root.
  std::optional<uint32_t> top_level_of(xcb_connection_t* c, xcb_window_t w) {
    for (int depth = 0; depth < 16 && w != XCB_WINDOW_NONE && w != root_; ++depth) {
      auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
      if (!tree) return std::nullopt;
      if (tree->parent == root_) return w;
      w = tree->parent;
    }
    return std::nullopt;
  }

  PropertyCookies ask_properties(xcb_connection_t* c, xcb_window_t w) {
    return {ask(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256),
            ask(c, w, atoms_.wm_pid, XCB_ATOM_CARDINAL, 1),
            ask(c, w, atoms_.wm_state, XCB_ATOM_ATOM, 64),
            ask(c, w, atoms_.window_type, XCB_ATOM_ATOM, 64),
            ask(c, w, atoms_.wm_desktop, XCB_ATOM_CARDINAL, 1),
            ask(c, w, atoms_.wm_name, atoms_.utf8_string, kTitleWords),
            ask(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kTitleWords)};
  }

  Properties read_properties(xcb_connection_t* c, const PropertyCookies& cookies) {
    auto wm_class = answer(c, cookies.wm_class);
    auto pid = answer(c, cookies.pid);
    auto state = answer(c, cookies.state);
    auto type = answer(c, cookies.type);
    auto desktop = answer(c, cookies.desktop);
    auto net_name = answer(c, cookies.net_name);
    auto name = answer(c, cookies.name);

    Properties p;
    p.has_class = wm_class != nullptr;
    std::string raw_class = bytes(wm_class.get());
    auto nul = raw_class.find('\0');
    p.instance = raw_class.substr(0, nul);
    if (nul != std::string::npos) {
      auto rest = raw_class.substr(nul + 1);
      p.wm_class = rest.substr(0, rest.find('\0'));
    }
    p.pid = static_cast<pid_t>(cardinal(pid.get()).value_or(0));
    for (uint32_t atom : cardinals(state.get())) p.minimised |= atom == atoms_.state_hidden;
    for (uint32_t atom : cardinals(type.get())) p.desktop_element |= atom == atoms_.type_desktop;
    p.desktop = cardinal(desktop.get());
    if (net_name && net_name->format == 8) {
      p.title = valid_utf8(bytes(net_name.get()));
    } else if (name && name->format == 8) {
      std::string raw = bytes(name.get());
      p.title = name->type == atoms_.utf8_string ? valid_utf8(raw) : valid_utf8(latin1_to_utf8(raw));
    }
    return p;
  }

  // The windows, in the given order, that are clients. Only windows new to
  // the cache or changed since are asked about; the others cost nothing.
  // Being mapped stands for being viewable: a window manager that hides a
  // mapped client (minimised, another workspace) says so in its properties.
  std::optional<std::vector<ClientWindow>> look_at(xcb_connection_t* c, const std::vector<uint32_t>& ids,
                                                   const RootState& root) {
    struct Pending {
      xcb_window_t id;
      xcb_get_window_attributes_cookie_t attributes;
      PropertyCookies properties;
    };
    std::vector<Pending> pending;
    for (xcb_window_t id : ids) {
      auto cached = cache_.find(id);
      if (cached != cache_.end() && !cached->second.stale) continue;
      if (cached == cache_.end()) {
        // Watch first, then read: a change after this point is reported.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
      }
      pending.push_back({id, xcb_get_window_attributes(c, id), ask_properties(c, id)});
    }
    for (const auto& p : pending) {
      xcb_generic_error_t* error = nullptr;
      auto attributes = own(xcb_get_window_attributes_reply(c, p.attributes, &error));
      std::free(error);
      Properties props = read_properties(c, p.properties);
      if (!attributes) {
        cache_.erase(p.id);  // gone meanwhile
        continue;
      }
      props.mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
      props.override_redirect = attributes->override_redirect;
      cache_[p.id] = std::move(props);
    }
    if (xcb_connection_has_error(c)) return std::nullopt;

    std::vector<ClientWindow> windows;
    for (xcb_window_t id : ids) {
      auto cached = cache_.find(id);
      if (cached == cache_.end()) continue;
      const Properties& props = cached->second;
      // Without a window manager every child of the root is listed: only
      // those that name their class and are not menus or tooltips are clients.
      if (!root.managed && (!props.has_class || props.override_redirect)) continue;

      ClientWindow window;
      window.id = id;
      window.client = id & client_mask_;
      window.instance = props.instance;
      window.wm_class = props.wm_class;
      window.pid = props.pid;
      window.title = props.title;
      bool on_this_workspace = true;
      if (props.desktop && root.current_desktop)
        on_this_workspace = *props.desktop == kAllDesktops || *props.desktop == *root.current_desktop;
      window.shown = props.mapped && !props.minimised && !props.desktop_element && on_this_workspace;
      windows.push_back(std::move(window));
    }
    return windows;
  }

  std::mutex mutex_;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  Atoms atoms_{};
  uint32_t client_mask_ = 0;
  std::chrono::steady_clock::time_point last_use_;
  std::unordered_map<xcb_window_t, Properties> cache_;
};

Tracker& tracker() {
  static Tracker* shared = new Tracker();  // lives to process end
  return *shared;
}

}  // namespace

std::optional<Snapshot> take_snapshot() { return tracker().snapshot(); }

std::optional<ClientWindow> focused_window() { return tracker().focused(); }

}  // namespace os::x11
