// The tabs open in the user's running web browsers, as data: where each one
// is, what it is titled, and whether it is the one its window shows.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace os {

// A browser whose tabs can be read. id is the identifier the running
// applications carry (os::RunningApp::bundle_id).
struct Browser {
  std::string id;
  std::string name;  // for log lines

  bool operator==(const Browser&) const = default;
};

struct BrowserTab {
  std::string url;
  std::string title;    // UTF-8, possibly empty
  bool active = false;  // the tab its window shows
  // Which tab this is, the same while it stays open in its browser however
  // its address changes; empty when the browser does not say.
  std::string id = {};

  bool operator==(const BrowserTab&) const = default;
};

// A tab the browser recorded as closed, with when (the browser's clock, which
// is the wall clock). A browser records its open tabs seconds late; the close
// time says when a tab really went.
struct ClosedTab {
  std::string url;
  std::chrono::system_clock::time_point closed_at;
  std::string id = {};  // as BrowserTab::id

  bool operator==(const ClosedTab&) const = default;
};

struct OpenTabs {
  // False until the tabs have been read once; nothing else is set then.
  bool ready = false;
  // Window by window, the front window first; each window's tabs in order.
  std::vector<BrowserTab> tabs;
  // Why the tabs cannot be read (the browser does not run, its session
  // cannot be read); empty when they were.
  std::string error;
  // The tabs closed since the browser began its session record, each with
  // the address it showed last; the order is not meaningful.
  std::vector<ClosedTab> closed;
  // False when no instance of the browser runs for this user (error then
  // says so): whether it shows a window or not, as one drawing on Wayland
  // shows none on X11.
  bool running = true;

  bool operator==(const OpenTabs&) const = default;
};

class BrowserTabs {
 public:
  virtual ~BrowserTabs() = default;
  // The browsers this service reads, in the order they are to be asked.
  virtual std::vector<Browser> browsers() = 0;
  // The tabs open in this browser's running instances that belong to this
  // user. Never waits for a file: answers what the last read found, and
  // keeps the reads going while it is asked.
  virtual OpenTabs open_tabs(const std::string& browser_id) = 0;
  // Whom to tell, on any thread, as soon as an answer changed (a browser
  // wrote its session), so that a caller need not wait for its next look;
  // nullptr: nobody. The listener must not call back into the service.
  virtual void on_tabs_changed(std::function<void()> listener) { (void)listener; }
};

// The process's service: the browsers' own session files on Linux, unless a
// stand-in is installed (tests, scripted runs). Safe to call from any thread.
std::shared_ptr<BrowserTabs> browser_tabs();
// nullptr goes back to the system's service.
void use_browser_tabs(std::shared_ptr<BrowserTabs> tabs);
// A reference that reaches whichever service is installed at each call.
BrowserTabs& system_browser_tabs();

}  // namespace os
