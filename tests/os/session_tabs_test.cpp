// The tab listing's service: a running browser's session file read on its worker, never
// on the thread that asks.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "os/linux/browser_sessions/firefox_session.h"
#include "os/linux/browser_sessions/session_tabs.h"
#include "tests/os/process_table.h"
#include "tests/os/session_files.h"

namespace {

namespace bs = os::browser_sessions;
using test::mozlz4;
using test::ProcessTable;

// A Firefox session of about megabytes MB (titles that do not compress), a
// Meet tab shown in its one window.
std::string large_firefox_session(int megabytes, const std::string& meeting_url) {
  auto tabs = nlohmann::json::array();
  tabs.push_back({{"index", 1}, {"entries", {{{"url", meeting_url}, {"title", "Meet - Weekly sync"}}}}});
  uint64_t seed = 42;
  for (size_t size = 0; size < static_cast<size_t>(megabytes) << 20; size += 2100) {
    std::string title(2000, ' ');
    for (char& ch : title) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      ch = "0123456789abcdef"[(seed >> 33) & 15];
    }
    tabs.push_back(
        {{"index", 1}, {"entries", {{{"url", "https://docs.example/" + title.substr(0, 8)}, {"title", title}}}}});
  }
  nlohmann::json session = {{"selectedWindow", 1}, {"windows", {{{"selected", 1}, {"tabs", tabs}}}}};
  return mozlz4(session.dump());
}

bool has_tab(const os::OpenTabs& open, const std::string& url) {
  return std::any_of(open.tabs.begin(), open.tabs.end(), [&](const os::BrowserTab& tab) { return tab.url == url; });
}

}  // namespace

// The session is read and parsed on the service's worker: the thread that asks
// (the main loop) is answered at once throughout, and never parses itself.
TEST(SessionTabs, ALargeSessionIsParsedOnTheWorkerWhileTheAskingLoopGoesOn) {
  ProcessTable proc;
  const std::string meet = "https://meet.google.com/abc-defg-hij";
  const std::string session = large_firefox_session(20, meet);
  ASSERT_GT(session.size(), 20u * 1000 * 1000);
  proc.dir.write("ff/sessionstore-backups/recovery.jsonlz4", session);
  proc.process(500, "firefox", {"firefox", "-profile", proc.dir / "ff"});

  std::mutex mutex;
  std::condition_variable changed;
  bool reading = false, released = false;
  std::thread::id parsed_on;
  bs::SessionTabs::Options options;
  options.scope = {proc.dir / "proc", ProcessTable::kUser, ProcessTable::kSession, {}};
  options.rescan = std::chrono::hours(1);  // changes come from inotify alone
  options.before_parse = [&](const std::string&) {
    std::unique_lock lock(mutex);
    parsed_on = std::this_thread::get_id();
    reading = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
  };
  bs::SessionTabs service(options);

  EXPECT_FALSE(service.open_tabs("org.mozilla.firefox").ready) << "the first question starts the read";
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return reading; });
  }
  // The read is under way: the loop turns and its questions are answered.
  GMainContext* context = g_main_context_new();
  int turns = 0;
  GSource* tick = g_idle_source_new();
  g_source_set_callback(
      tick, [](gpointer data) { return ++*static_cast<int*>(data) < 3 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE; }, &turns,
      nullptr);
  g_source_attach(tick, context);
  while (turns < 3) g_main_context_iteration(context, TRUE);
  g_source_unref(tick);
  g_main_context_unref(context);
  EXPECT_FALSE(service.open_tabs("org.mozilla.firefox").ready);
  EXPECT_FALSE(service.open_tabs("com.google.Chrome").ready);
  {
    std::lock_guard lock(mutex);
    EXPECT_NE(parsed_on, std::this_thread::get_id());
    released = true;
    changed.notify_all();
  }

  service.wait_for_fresh_read();
  os::OpenTabs open = service.open_tabs("org.mozilla.firefox");
  ASSERT_TRUE(open.ready);
  EXPECT_EQ(open.error, "");
  ASSERT_GT(open.tabs.size(), 1000u);
  EXPECT_EQ(open.tabs[0], (os::BrowserTab{meet, "Meet - Weekly sync", true, ""}));
  EXPECT_EQ(service.open_tabs("com.google.Chrome").error, "no running instance was found");

  service.wait_for_fresh_read();
  EXPECT_EQ(service.parses(), 1) << "an unchanged file is not parsed again";

  // Firefox replaces its file by renaming a new one over it.
  const std::string zoom = "https://zoom.us/j/123";
  proc.dir.write("ff/sessionstore-backups/recovery.jsonlz4.tmp", large_firefox_session(1, zoom));
  std::filesystem::rename(proc.dir / "ff/sessionstore-backups/recovery.jsonlz4.tmp",
                          proc.dir / "ff/sessionstore-backups/recovery.jsonlz4");
  while (!has_tab(service.open_tabs("org.mozilla.firefox"), zoom))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(has_tab(service.open_tabs("org.mozilla.firefox"), meet));
  EXPECT_EQ(service.parses(), 2);
}

// A session file that is not a plain file is refused, not waited on.
TEST(SessionTabs, ASessionThatIsNotAPlainFileIsRefused) {
  ProcessTable proc;
  std::filesystem::create_directories(proc.dir / "ff/sessionstore-backups");
  ASSERT_EQ(mkfifo((proc.dir / "ff/sessionstore-backups/recovery.jsonlz4").c_str(), 0600), 0);
  proc.process(500, "firefox", {"firefox", "-profile", proc.dir / "ff"});
  bs::SessionTabs::Options options;
  options.scope = {proc.dir / "proc", ProcessTable::kUser, ProcessTable::kSession, {}};
  bs::SessionTabs service(options);
  service.wait_for_fresh_read();
  EXPECT_EQ(service.open_tabs("org.mozilla.firefox").error,
            proc.dir / "ff/sessionstore-backups/recovery.jsonlz4 is not a file");
}
