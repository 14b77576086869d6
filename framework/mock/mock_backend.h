// An in-memory backend for tests: windows are records, scripts sent to pages
// are kept per window, and the main-thread queue runs when the test says so.
// The thread that creates the backend counts as the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "framework/app/backend.h"

namespace fw {

struct MockWindow {
  WindowSpec spec;
  std::string url;
  bool visible = true;
  bool fullscreen = false;
  bool minimized = false;
  bool focused = false;
  bool maximized = false;
  int drags = 0;  // start_dragging calls
  Size size;
  std::vector<std::string> scripts;  // everything eval()'d into the page
};

class MockBackend final : public Backend {
 public:
  MockBackend() : main_thread_(std::this_thread::get_id()) {}

  void post(std::function<void()> fn) override;
  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }
  // Runs queued main-thread tasks until the queue is empty or timeout passes
  // with nothing new. Returns how many ran.
  int drain(std::chrono::milliseconds wait_for_more = std::chrono::milliseconds(0));

  void set_delegate(BackendDelegate* delegate) override { delegate_ = delegate; }
  void set_bridge_script(std::string script) override { bridge_script_ = std::move(script); }
  void set_content_security_policy(std::string csp) override { csp_ = std::move(csp); }
  void set_asset_scheme(std::string scheme) override { scheme_ = std::move(scheme); }

  Result<void> create_window(const WindowSpec& spec, std::string_view url) override;
  bool has_window(const std::string& label) const override { return windows_.count(label) > 0; }
  std::vector<std::string> window_labels() const override;
  void destroy_window(const std::string& label) override;
  void eval(const std::string& label, const std::string& script) override;

  Result<void> show(const std::string& label) override;
  Result<void> hide(const std::string& label) override;
  Result<void> focus(const std::string& label) override;
  Result<void> unminimize(const std::string& label) override;
  Result<void> minimize(const std::string& label) override;
  Result<void> set_size(const std::string& label, Size size) override;
  Result<Size> inner_size(const std::string& label) const override;
  Result<bool> is_visible(const std::string& label) const override;
  Result<bool> is_fullscreen(const std::string& label) const override;
  Result<void> set_fullscreen(const std::string& label, bool on) override;
  Result<void> maximize(const std::string& label) override;
  Result<void> unmaximize(const std::string& label) override;
  Result<bool> is_maximized(const std::string& label) const override;
  Result<bool> is_minimized(const std::string& label) const override;
  Result<bool> is_focused(const std::string& label) const override;
  Result<void> request_close_window(const std::string& label) override;
  Result<void> start_dragging(const std::string& label) override;
  void* native_handle(const std::string& label) const override;
  std::string page_uri(const std::string& label) const override;

  int run() override;
  void exit(int code) override;

  // Test controls.
  MockWindow* window(const std::string& label);
  const std::string& bridge_script() const { return bridge_script_; }
  const std::string& csp() const { return csp_; }
  // Sends a page message as the window's web view would, and waits (draining
  // the main queue) for the answer.
  Result<Json> send(const std::string& label, const std::string& message,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Builds a well-formed message for the window's page.
  std::string message(const std::string& cmd, const Json& args = Json::object()) const;
  static constexpr const char* kToken = "test-token";
  void set_page_uri(const std::string& label, std::string uri);
  void start_page(const std::string& label);  // as a new document loading
  void request_close(const std::string& label, bool* prevented = nullptr);
  // Delivers an event as the windowing system would (drops, focus, resizes).
  void deliver(WindowEvent& event);

 private:
  std::thread::id main_thread_;
  BackendDelegate* delegate_ = nullptr;
  std::string bridge_script_, csp_, scheme_ = "app";
  std::map<std::string, MockWindow> windows_;
  std::mutex mutex_;  // guards queue_
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool exiting_ = false;
  int exit_code_ = 0;
};

}  // namespace fw
