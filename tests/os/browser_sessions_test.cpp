// The browsers' own session files, read as the tab listing answers them.
#include <glib.h>
#include <gtest/gtest.h>
#include <lz4.h>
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

#include "os/linux/browser_sessions/chromium_session.h"
#include "os/linux/browser_sessions/firefox_session.h"
#include "os/linux/browser_sessions/session_tabs.h"
#include "tests/os/process_table.h"

namespace {

namespace bs = os::browser_sessions;
using test::ProcessTable;
using Tabs = std::vector<std::pair<std::string, std::string>>;

Tabs plain(const bs::TabList& tabs) {
  Tabs out;
  for (const auto& tab : tabs) out.emplace_back(tab.url, tab.title);
  return out;
}

// Writes a session file the way the browser appends its commands.
class SnssWriter {
 public:
  SnssWriter() : bytes_("SNSS\x03\0\0\0", 8) {}
  SnssWriter& ids(uint8_t id, std::vector<int32_t> values) {
    std::string payload;
    for (int32_t v : values) put(payload, v);
    return command(id, payload);
  }
  SnssWriter& navigation(int32_t tab, int32_t index, const std::string& url, const std::u16string& title) {
    std::string pickle;
    put(pickle, tab);
    put(pickle, index);
    put(pickle, static_cast<int32_t>(url.size()));
    pickle += url;
    pad(pickle);
    put(pickle, static_cast<int32_t>(title.size()));
    pickle.append(reinterpret_cast<const char*>(title.data()), title.size() * 2);
    pad(pickle);
    pickle += std::string(12, '\0');  // page state and the rest, which nothing here reads
    std::string payload;
    put(payload, static_cast<int32_t>(pickle.size()));
    return command(6, payload + pickle);
  }
  // at: microseconds since 1601-01-01 UTC, after four bytes of padding.
  SnssWriter& closed(uint8_t id, int32_t which, int64_t at = 0) {
    std::string payload;
    put(payload, which);
    payload += std::string(4, '\0');
    payload.append(reinterpret_cast<const char*>(&at), 8);
    return command(id, payload);
  }
  SnssWriter& raw(uint8_t id, const std::string& payload) { return command(id, payload); }
  std::string bytes() const { return bytes_; }

 private:
  static void put(std::string& out, int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
  static void pad(std::string& out) { out.resize((out.size() + 3) & ~size_t{3}, '\0'); }
  SnssWriter& command(uint8_t id, const std::string& payload) {
    uint16_t size = static_cast<uint16_t>(payload.size() + 1);
    bytes_.append(reinterpret_cast<const char*>(&size), 2);
    bytes_ += static_cast<char>(id);
    bytes_ += payload;
    return *this;
  }
  std::string bytes_;
};

enum : uint8_t { kTabWindow = 0, kTabIndex = 2, kSelectedNav = 7, kSelectedTab = 8, kTabClosed = 16 };
enum : uint8_t { kWindowClosed = 17, kActiveWindow = 20, kPruned = 24 };

TEST(ChromiumSession, ReplaysTheCommandsIntoTheOpenTabsFrontTabFirst) {
  SnssWriter w;
  // Window 1: a news tab, then a Meet tab reached after a landing page.
  w.ids(kTabWindow, {1, 10}).ids(kTabIndex, {10, 0}).navigation(10, 0, "https://news.example/", u"News");
  w.ids(kTabWindow, {1, 11}).ids(kTabIndex, {11, 1});
  w.navigation(11, 0, "https://meet.google.com/", u"Meet");
  w.navigation(11, 1, "https://meet.google.com/abc-defg-hij", u"Meet \u2013 Caf\u00e9 sync");
  w.ids(kSelectedNav, {11, 1}).ids(kSelectedTab, {1, 1});
  // Window 2 in front, its only open tab gone back one step; a closed tab.
  w.ids(kTabWindow, {2, 20}).ids(kTabIndex, {20, 0});
  w.navigation(20, 0, "https://zoom.us/j/123", u"Zoom").navigation(20, 1, "https://zoom.us/wc/leave", u"Left");
  w.ids(kSelectedNav, {20, 0});
  w.ids(kTabWindow, {2, 21}).ids(kTabIndex, {21, 1}).navigation(21, 0, "https://closed.example/", u"Gone");
  w.closed(kTabClosed, 21);
  w.ids(kActiveWindow, {2});
  // Window 3 closed with its tab.
  w.ids(kTabWindow, {3, 30}).navigation(30, 0, "https://teams.microsoft.com/l/meetup-join/x", u"Teams");
  w.closed(kWindowClosed, 3);

  std::string error;
  auto tabs = bs::read_chromium_session(w.bytes(), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(*tabs,
            (bs::TabList{{"https://zoom.us/j/123", "Zoom", true, "20"},
                         {"https://news.example/", "News", false, "10"},
                         {"https://meet.google.com/abc-defg-hij", "Meet \xE2\x80\x93 Caf\xC3\xA9 sync", true, "11"}}))
      << "the active window first, each window's shown tab marked, each tab by the browser's number for it";

  // The browser was cut off half-way through its last command.
  std::string cut = w.navigation(10, 1, "https://next.example/", u"Next").bytes();
  cut.resize(cut.size() - 5);
  tabs = bs::read_chromium_session(cut, &error);
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->size(), 3u);
}

TEST(ChromiumSession, ClosedTabsCarryTheCloseTimeTheBrowserRecorded) {
  using std::chrono::system_clock;
  auto unix_us = [](int64_t us) { return system_clock::time_point(std::chrono::microseconds(us)); };
  constexpr int64_t kUnixEpoch = 11'644'473'600'000'000;
  SnssWriter w;
  w.ids(kTabWindow, {1, 10}).navigation(10, 0, "https://open.example/", u"Open");
  // A tab-closed command as a real browser wrote it: the tab, padding
  // left as it was, and the time (2026-12-14 19:25:03.193092 UTC).
  w.ids(kTabWindow, {1, 11}).navigation(11, 0, "https://meet.google.com/abc-defg-hij", u"Meet");
  const unsigned char real[] = {0x0b, 0, 0, 0, 0, 0, 0, 0, 0x04, 0xb4, 0x23, 0x48, 0x33, 0xc1, 0x2f, 0x00};
  w.raw(kTabClosed, std::string(reinterpret_cast<const char*>(real), sizeof real));
  // The same address closed earlier in another tab: each tab has its own close.
  w.ids(kTabWindow, {1, 12}).navigation(12, 0, "https://meet.google.com/abc-defg-hij", u"Meet");
  w.closed(kTabClosed, 12, kUnixEpoch + 1'000'000);
  // A window closed with its tab; a closed tab that never showed a page.
  w.ids(kTabWindow, {3, 30}).navigation(30, 0, "https://zoom.us/j/1", u"Zoom");
  w.closed(kWindowClosed, 3, kUnixEpoch + 2'000'000);
  w.ids(kTabWindow, {1, 13}).closed(kTabClosed, 13, kUnixEpoch + 3'000'000);

  std::string error;
  std::vector<os::ClosedTab> closed;
  auto tabs = bs::read_chromium_session(w.bytes(), &error, &closed);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://open.example/", "Open"}}));
  std::sort(closed.begin(), closed.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  EXPECT_EQ(closed,
            (std::vector<os::ClosedTab>{{"https://meet.google.com/abc-defg-hij", unix_us(1797276303193092), "11"},
                                        {"https://meet.google.com/abc-defg-hij", unix_us(1'000'000), "12"},
                                        {"https://zoom.us/j/1", unix_us(2'000'000), "30"}}));
}

TEST(ChromiumSession, PrunedHistoryAndNonSessionBytes) {
  SnssWriter w;
  w.ids(kTabWindow, {1, 5}).navigation(5, 0, "https://a.example/", u"A");
  w.navigation(5, 1, "https://b.example/", u"B").navigation(5, 2, "https://c.example/", u"C");
  w.ids(kSelectedNav, {5, 2}).ids(kPruned, {5, 0, 1});  // the first entry dropped: C is now entry 1
  std::string error;
  auto tabs = bs::read_chromium_session(w.bytes(), &error);
  ASSERT_TRUE(tabs);
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://c.example/", "C"}}));

  EXPECT_FALSE(bs::read_chromium_session("PK\x03\x04 not a session", &error));
  EXPECT_EQ(error, "not a session file");
  EXPECT_EQ(plain(*bs::read_chromium_session(std::string("SNSS\x03\0\0\0", 8), &error)), Tabs{});
}

// A command of a few bytes makes a tab, a window or a navigation of its own:
// what replaying a file keeps is bounded, and a file past it is refused.
TEST(ChromiumSession, WhatReplayingASessionKeepsIsBounded) {
  auto tabs_in_window = [] {
    SnssWriter w;
    for (int32_t tab = 0; tab < 800'000; ++tab) w.ids(kTabWindow, {1, tab});
    return w.bytes();
  };
  auto navigations_of_many_tabs = [] {
    SnssWriter w;
    for (int32_t tab = 0; tab < 4'000; ++tab) {
      w.ids(kTabWindow, {1, tab});
      for (int32_t index = 0; index < 100; ++index) w.navigation(tab, index, "h", u"");
    }
    return w.bytes();
  };
  const std::pair<const char*, std::string> cases[] = {
      {"tabs that are only numbers", tabs_in_window()},
      {"histories of tiny navigations", navigations_of_many_tabs()},
  };
  for (const auto& [name, bytes] : cases) {
    ASSERT_LT(bytes.size(), 16u << 20) << name;
    std::string error;
    EXPECT_FALSE(bs::read_chromium_session(bytes, &error)) << name;
    EXPECT_EQ(error, "session file holds too much") << name;
  }
}

enum : uint8_t { kPrunedFromBack = 5, kPrunedFromFront = 11 };

// Numbers a browser never writes (negative, or past what 32 bits hold once
// added up) leave the history as it was instead of dropping it.
TEST(ChromiumSession, OddNumbersInAPruneOrANavigationLeaveTheHistoryAlone) {
  const std::pair<const char*, std::function<void(SnssWriter&)>> cases[] = {
      {"pruned from the back of -1",
       [](SnssWriter& w) {
         w.ids(kPrunedFromBack, {5, -1});
       }},
      {"pruned from the front by -1",
       [](SnssWriter& w) {
         w.ids(kPrunedFromFront, {5, -1});
       }},
      {"a path pruned at -1",
       [](SnssWriter& w) {
         w.ids(kPruned, {5, -1, 2});
       }},
      {"a path pruned by -2",
       [](SnssWriter& w) {
         w.ids(kPruned, {5, 1, -2});
       }},
      {"a path pruned past the last number",
       [](SnssWriter& w) {
         w.ids(kPruned, {5, 2, INT32_MAX}).ids(kPruned, {5, INT32_MAX, INT32_MAX});
       }},
      {"a navigation at -1", [](SnssWriter& w) { w.navigation(5, -1, "https://odd.example/", u"Odd"); }},
      {"a selected navigation of -7",
       [](SnssWriter& w) {
         w.ids(kSelectedNav, {5, -7});
       }},
  };
  for (const auto& [name, odd] : cases) {
    SnssWriter w;
    w.ids(kTabWindow, {1, 5}).navigation(5, 0, "https://a.example/", u"A");
    w.navigation(5, 1, "https://b.example/", u"B").ids(kSelectedNav, {5, 0});
    odd(w);
    std::string error;
    auto tabs = bs::read_chromium_session(w.bytes(), &error);
    ASSERT_TRUE(tabs) << name << ": " << error;
    EXPECT_EQ(plain(*tabs), (Tabs{{"https://a.example/", "A"}})) << name;
  }
}

// A tab keeps a bounded history, its newest entries: a long run of
// navigations and prunes (a browser keeps a few dozen) costs what a short one does.
TEST(ChromiumSession, ATabKeepsItsNewestNavigationsOnly) {
  SnssWriter w;
  w.ids(kTabWindow, {1, 5});
  for (int32_t index = 0; index < 40'000; ++index) {
    w.navigation(5, index, "https://" + std::to_string(index) + ".example/", u"");
    w.ids(kPruned, {5, 40'000, 1});  // past the end: changes nothing, but each one touches the history
  }
  w.ids(kSelectedNav, {5, 0});
  ASSERT_LT(w.bytes().size(), 4u << 20);
  std::string error;
  auto tabs = bs::read_chromium_session(w.bytes(), &error);
  ASSERT_TRUE(tabs) << error;
  // The first entry was let go long ago: the tab shows its newest.
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://39999.example/", ""}}));

  // Prunes still move what comes after them down.
  SnssWriter shifted;
  shifted.ids(kTabWindow, {1, 5});
  for (int32_t index = 0; index < 6; ++index)
    shifted.navigation(5, index, "https://" + std::to_string(index) + ".example/", u"");
  shifted.ids(kPruned, {5, 1, 2}).ids(kPrunedFromFront, {5, 1}).ids(kSelectedNav, {5, 1});
  tabs = bs::read_chromium_session(shifted.bytes(), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://4.example/", ""}}));
  shifted.ids(kPrunedFromBack, {5, 1});
  tabs = bs::read_chromium_session(shifted.bytes(), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://3.example/", ""}})) << "only the first entry is left";
}

TEST(ChromiumSession, TheNewestSessionFileOfAProfileIsRead) {
  testing_support::TempDir dir;
  EXPECT_EQ(bs::chromium_session_file(dir / "Default"), std::nullopt);
  dir.write("Default/Current Session", "old");
  EXPECT_EQ(bs::chromium_session_file(dir / "Default"), dir / "Default/Current Session");
  dir.write("Default/Sessions/Session_13441647578914526", "");
  dir.write("Default/Sessions/Session_13441647579000000", "");
  dir.write("Default/Sessions/Tabs_13441647579999999", "");
  EXPECT_EQ(bs::chromium_session_file(dir / "Default"), dir / "Default/Sessions/Session_13441647579000000");
}

std::string mozlz4(const std::string& json) {
  std::string out("mozLz40\0", 8);
  uint32_t size = static_cast<uint32_t>(json.size());
  out.append(reinterpret_cast<const char*>(&size), 4);
  std::string block(static_cast<size_t>(LZ4_compressBound(static_cast<int>(json.size()))), '\0');
  int written =
      LZ4_compress_default(json.data(), block.data(), static_cast<int>(json.size()), static_cast<int>(block.size()));
  return out + block.substr(0, static_cast<size_t>(written));
}

TEST(FirefoxSession, TheSelectedWindowsTabFirstThenEveryTabsCurrentEntry) {
  auto session = nlohmann::json::parse(R"({
    "version": ["sessionrestore", 1], "selectedWindow": 2,
    "windows": [
      {"selected": 1, "tabs": [
        {"index": 2, "entries": [{"url": "https://meet.google.com/", "title": "Meet", "docshellUUID": "{a1}"},
                                 {"url": "https://meet.google.com/abc-defg-hij", "title": "Meet - Standup",
                                  "docshellUUID": "{a1}", "children": [{"url": "https://frame.example/"}]}]}]},
      {"selected": 2, "tabs": [
        {"index": 1, "entries": [{"url": "about:newtab"}]},
        {"index": 1, "entries": [{"url": "https://app.zoom.us/wc/123/join", "title": "Zoom"}]},
        {"entries": []}]}],
    "_closedWindows": [{"tabs": [{"index": 1, "entries": [{"url": "https://teams.live.com/meet/1"}]}]}]})");
  std::string error;
  auto tabs = bs::read_firefox_session(mozlz4(session.dump()), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(*tabs, (bs::TabList{{"about:newtab", "", false, ""},
                                {"https://app.zoom.us/wc/123/join", "Zoom", true, ""},
                                {"https://meet.google.com/abc-defg-hij", "Meet - Standup", true, "{a1}"}}))
      << "the selected window first, each window's shown tab marked, a tab known by its history's docshell";
}

// A few hundred kilobytes of LZ4 can stand for tens of megabytes of JSON, and
// JSON of tiny values for many times that once read: what the reader keeps
// is bounded, and a file past it is refused.
TEST(FirefoxSession, WhatASmallFileUnpacksToIsBounded) {
  auto repeated = [](const std::string& head, const std::string& item, size_t count, const std::string& tail) {
    std::string json = head;
    json.reserve(head.size() + item.size() * count + tail.size());
    for (size_t i = 0; i < count; ++i) json += (i ? "," : "") + item;
    return json + tail;
  };
  const std::string head = R"({"windows": [{"tabs": [)";
  const std::string tail = "]}]}";
  const std::pair<const char*, std::string> cases[] = {
      {"a million tiny tabs", mozlz4(repeated(head, R"({"entries":[{"url":"h"}]})", 1'000'000, tail))},
      {"ten million numbers where tabs go", mozlz4(repeated(head, "0", 10'000'000, tail))},
  };
  for (const auto& [name, bytes] : cases) {
    ASSERT_LT(bytes.size(), 1u << 20) << name;
    std::string error;
    auto tabs = bs::read_firefox_session(bytes, &error);
    EXPECT_FALSE(tabs) << name << ": read " << (tabs ? tabs->size() : 0) << " tabs";
    EXPECT_EQ(error, "session file holds too much") << name;
  }

  // A header that claims more than any session unpacks to is not believed.
  std::string claims = mozlz4("{\"windows\": []}");
  const uint32_t huge = 1u << 31;
  std::memcpy(claims.data() + 8, &huge, 4);
  std::string error;
  EXPECT_FALSE(bs::read_firefox_session(claims, &error));
  EXPECT_EQ(error, "session file too large");
}

// Nesting costs the reader memory at every level even where nothing is kept.
TEST(FirefoxSession, DeepNestingIsRefused) {
  auto nested = [](size_t depth) {
    return R"({"windows": [{"tabs": [{"index": 1, "entries": [{"url": "https://a.example/"}]}]}], "x": )" +
           std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  std::string error;
  auto deep = mozlz4(nested(5'000'000));
  ASSERT_LT(deep.size(), 1u << 20);
  auto tabs = bs::read_firefox_session(deep, &error);
  EXPECT_FALSE(tabs) << "read " << (tabs ? tabs->size() : 0) << " tabs";
  EXPECT_EQ(error, "session file is nested too deeply");

  tabs = bs::read_firefox_session(mozlz4(nested(100)), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://a.example/", ""}}));
}

TEST(FirefoxSession, DamagedFilesAreRefusedWithAReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"windows\": []}", "not a Firefox session file"},
      {mozlz4("{\"windows\": []}").substr(0, 14), "session file is damaged"},
      {mozlz4("not json"), "session file is not JSON"},
      {mozlz4("{\"tabs\": []}"), "session file has no windows"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(bs::read_firefox_session(bytes, &error));
    EXPECT_EQ(error, reason);
  }
  std::string error;
  EXPECT_EQ(bs::read_firefox_session(mozlz4("{\"windows\": []}"), &error)->size(), 0u);
}

// A session Debian's Chromium wrote with a Meet tab and a blank tab open.
TEST(ChromiumSession, AFileChromiumWroteGivesItsOpenTabs) {
  std::ifstream in(std::string(TOLVEK_SOURCE_DIR) + "/tests/fixtures/browser_sessions/chromium-Session",
                   std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto tabs = bs::read_chromium_session(bytes, &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(*tabs, (bs::TabList{{"https://meet.google.com/abc-defg-hij", "", false, "1549626767"},
                                {"about:blank", "", true, "1549626768"}}))
      << "the blank tab opened last is in front";
}

}  // namespace

namespace {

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
