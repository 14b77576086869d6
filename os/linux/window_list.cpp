#include "os/window_list.h"

#include "os/service_slot.h"

#include "os/linux/app_identity.h"
#include "os/linux/x11_snapshot.h"

namespace os {
namespace {

// X11 shows every client's titles to every client, so the titles need no
// permission here, unlike window servers that guard them.
class X11WindowList : public WindowList {
 public:
  std::optional<std::vector<ScreenWindow>> on_screen() override { return windows(/*shown_only=*/true); }
  std::optional<std::vector<ScreenWindow>> every_window() override { return windows(/*shown_only=*/false); }

  std::optional<std::vector<std::string>> titles_of(pid_t pid) override {
    auto snapshot = x11::take_snapshot();
    if (!snapshot) return std::nullopt;
    std::vector<std::string> titles;
    for (const auto& window : snapshot->windows)
      if (pid > 0 && window.pid == pid) titles.push_back(window.title);
    return titles;
  }

 private:
  static std::optional<std::vector<ScreenWindow>> windows(bool shown_only) {
    auto snapshot = x11::take_snapshot();
    if (!snapshot) return std::nullopt;
    auto grouped = x11::group_by_app(*snapshot);
    std::vector<ScreenWindow> kept;
    for (size_t i = 0; i < snapshot->windows.size(); ++i) {
      const auto& window = snapshot->windows[i];
      if (shown_only && !window.shown) continue;
      kept.push_back({grouped.apps[grouped.app_of[i]].name, window.title, window.pid});
    }
    return kept;
  }
};

constinit ServiceSlot<WindowList, X11WindowList> slot;

// Reaches whichever service is installed at the moment of each call.
class CurrentWindowList final : public WindowList {
 public:
  std::optional<std::vector<ScreenWindow>> on_screen() override { return slot.get()->on_screen(); }
  std::optional<std::vector<ScreenWindow>> every_window() override { return slot.get()->every_window(); }
  std::optional<std::vector<std::string>> titles_of(pid_t pid) override { return slot.get()->titles_of(pid); }
};
}  // namespace

std::shared_ptr<WindowList> window_list() { return slot.get(); }
void use_window_list(std::shared_ptr<WindowList> list) { slot.set(std::move(list)); }

WindowList& system_window_list() {
  static CurrentWindowList current;
  return current;
}

}  // namespace os
