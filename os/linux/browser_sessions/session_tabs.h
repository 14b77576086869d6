// The browsers' open tabs from their own session files, read on a worker
// thread of its own: callers get the last result at once and never wait for
// a file. While the service is being asked, the worker looks for running
// browsers every rescan interval and rereads a session file as soon as the
// browser writes it (inotify); a file whose size and modification time are
// unchanged is not parsed again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "os/browser_tabs.h"
#include "os/linux/browser_sessions/running_browsers.h"

namespace os::browser_sessions {

class SessionTabs final : public BrowserTabs {
 public:
  struct Options {
    ProcessScope scope;
    std::chrono::milliseconds rescan{1000};
    // Reading stops this long after the last question, and starts again with the next.
    std::chrono::milliseconds keep_reading{10000};
    // Called on the worker before a session file is parsed. Tests.
    std::function<void(const std::string& path)> before_parse;
  };

  explicit SessionTabs(Options options);
  ~SessionTabs() override;
  SessionTabs(const SessionTabs&) = delete;
  SessionTabs& operator=(const SessionTabs&) = delete;

  std::vector<Browser> browsers() override;
  os::OpenTabs open_tabs(const std::string& browser_id) override;
  void on_tabs_changed(std::function<void()> listener) override;

  // Session files parsed so far.
  int parses() const { return parses_.load(); }
  // Waits until a whole read that began after this call is answered. Tests.
  void wait_for_fresh_read();

 private:
  using Clock = std::chrono::steady_clock;
  struct SessionFile {
    uintmax_t size = 0;
    int64_t mtime_ns = 0;
    std::optional<os::OpenTabs> tabs;  // ready and filled, or absent with error
    std::string error;
  };

  void wake();
  void run();
  void wait_for_work(bool active);
  void read_all();
  void watch_folder(const std::string& folder);
  // The tabs of one profile's session file, parsed again only when it changed.
  const SessionFile& read_session(SessionFormat format, const std::string& profile);

  const Options options_;

  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::map<std::string, os::OpenTabs> answers_;  // guarded by mutex_
  std::optional<Clock::time_point> asked_at_;    // guarded by mutex_
  uint64_t requested_ = 0;                       // guarded by mutex_: reads asked for by wait_for_fresh_read
  uint64_t served_ = 0;                          // guarded by mutex_: the last such read answered
  bool stopping_ = false;                        // guarded by mutex_
  std::function<void()> listener_;               // guarded by mutex_

  // The worker's own.
  std::map<std::string, SessionFile> files_;
  std::set<std::string> watched_;
  int wake_fd_ = -1;
  int inotify_fd_ = -1;
  std::atomic<int> parses_{0};
  std::thread worker_;
};

}  // namespace os::browser_sessions
