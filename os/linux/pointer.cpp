#include "os/pointer.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <mutex>

#include "os/service_slot.h"

namespace os {
namespace {

// One connection of its own, opened on first use and again after it breaks:
// the pointer is read about sixty times a second while tracking runs.
class X11Pointer final : public Pointer {
 public:
  ~X11Pointer() override { close(); }

  std::optional<PointerPosition> position() override {
    std::lock_guard lock(mutex_);
    if (!connect()) return std::nullopt;
    xcb_query_pointer_cookie_t cookie = xcb_query_pointer(conn_, root_);
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(conn_, cookie, nullptr);
    if (!reply) {
      close();
      return std::nullopt;
    }
    PointerPosition at{static_cast<double>(reply->root_x), static_cast<double>(reply->root_y)};
    std::free(reply);
    return at;
  }

 private:
  bool connect() {
    if (conn_ && !xcb_connection_has_error(conn_)) return true;
    close();
    int screen_number = 0;
    conn_ = xcb_connect(nullptr, &screen_number);
    if (!conn_ || xcb_connection_has_error(conn_)) {
      close();
      return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
      close();
      return false;
    }
    root_ = it.data->root;
    return true;
  }
  void close() {
    if (conn_) xcb_disconnect(conn_);
    conn_ = nullptr;
  }

  std::mutex mutex_;  // guards conn_ and root_
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
};

constinit ServiceSlot<Pointer, X11Pointer> slot;

}  // namespace

std::shared_ptr<Pointer> pointer() { return slot.get(); }
void use_pointer(std::shared_ptr<Pointer> pointer) { slot.set(std::move(pointer)); }

}  // namespace os
