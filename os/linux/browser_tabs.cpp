#include "os/browser_tabs.h"

#include "os/linux/browser_sessions/session_tabs.h"
#include "os/service_slot.h"

namespace os {
namespace {

class SystemSessionTabs final : public BrowserTabs {
 public:
  std::vector<Browser> browsers() override { return tabs_.browsers(); }
  OpenTabs open_tabs(const std::string& browser_id) override { return tabs_.open_tabs(browser_id); }
  void on_tabs_changed(std::function<void()> listener) override { tabs_.on_tabs_changed(std::move(listener)); }

 private:
  browser_sessions::SessionTabs tabs_{browser_sessions::SessionTabs::Options{}};
};

constinit ServiceSlot<BrowserTabs, SystemSessionTabs> slot;

// Reaches whichever service is installed at the moment of each call.
class CurrentBrowserTabs final : public BrowserTabs {
 public:
  std::vector<Browser> browsers() override { return slot.get()->browsers(); }
  OpenTabs open_tabs(const std::string& browser_id) override { return slot.get()->open_tabs(browser_id); }
  void on_tabs_changed(std::function<void()> listener) override { slot.get()->on_tabs_changed(std::move(listener)); }
};

}  // namespace

std::shared_ptr<BrowserTabs> browser_tabs() { return slot.get(); }
void use_browser_tabs(std::shared_ptr<BrowserTabs> tabs) { slot.set(std::move(tabs)); }

BrowserTabs& system_browser_tabs() {
  static CurrentBrowserTabs current;
  return current;
}

}  // namespace os
