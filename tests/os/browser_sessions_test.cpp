// The browsers' own session files, read as the tab listing answers them.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "os/linux/browser_sessions/chromium_session.h"
#include "os/linux/browser_sessions/firefox_session.h"
#include "os/linux/browser_sessions/running_browsers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

namespace bs = os::browser_sessions;
using Tabs = std::vector<std::pair<std::string, std::string>>;

Tabs plain(const bs::OpenTabs& tabs) {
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
  SnssWriter& closed(uint8_t id, int32_t which) {
    std::string payload;
    put(payload, which);
    payload += std::string(12, '\0');  // padding and the close time
    return command(id, payload);
  }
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
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://zoom.us/j/123", "Zoom"},
                                {"https://news.example/", "News"},
                                {"https://meet.google.com/abc-defg-hij", "Meet \xE2\x80\x93 Caf\xC3\xA9 sync"},
                                {"https://zoom.us/j/123", "Zoom"}}));

  // The browser was cut off half-way through its last command.
  std::string cut = w.navigation(10, 1, "https://next.example/", u"Next").bytes();
  cut.resize(cut.size() - 5);
  tabs = bs::read_chromium_session(cut, &error);
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->size(), 4u);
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
        {"index": 2, "entries": [{"url": "https://meet.google.com/", "title": "Meet"},
                                 {"url": "https://meet.google.com/abc-defg-hij", "title": "Meet - Standup"}]}]},
      {"selected": 2, "tabs": [
        {"index": 1, "entries": [{"url": "about:newtab"}]},
        {"index": 1, "entries": [{"url": "https://app.zoom.us/wc/123/join", "title": "Zoom"}]},
        {"entries": []}]}],
    "_closedWindows": [{"tabs": [{"index": 1, "entries": [{"url": "https://teams.live.com/meet/1"}]}]}]})");
  std::string error;
  auto tabs = bs::read_firefox_session(mozlz4(session.dump()), &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs), (Tabs{{"https://app.zoom.us/wc/123/join", "Zoom"},
                                {"https://meet.google.com/abc-defg-hij", "Meet - Standup"},
                                {"about:newtab", ""},
                                {"https://app.zoom.us/wc/123/join", "Zoom"}}));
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

TEST(RunningBrowsers, EachRunningInstancesProfileFromItsCommandLineOrTheDefault) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  env.set("HOME", dir / "home");
  env.set("XDG_CONFIG_HOME", dir / "home/.config");
  auto process = [&](int pid, const std::string& comm, const std::vector<std::string>& args) {
    std::string cmdline;
    for (const auto& arg : args) cmdline += arg + std::string(1, '\0');
    dir.write("proc/" + std::to_string(pid) + "/comm", comm + "\n");
    dir.write("proc/" + std::to_string(pid) + "/cmdline", cmdline);
  };
  process(101, "chromium", {"/usr/lib/chromium/chromium", "--user-data-dir=/tmp/private", "https://x"});
  process(102, "chromium", {"/usr/lib/chromium/chromium", "--type=renderer", "--user-data-dir=/tmp/other"});
  process(103, "chrome", {"/opt/google/chrome/chrome"});
  process(108, "chromium", {"/usr/lib/chromium/chromium --type=zygote --user-data-dir=/tmp/zygote"});
  process(104, "chromium", {"/usr/lib/chromium/chromium", "--user-data-dir", "/tmp/private"});
  process(105, "firefox-esr", {"/usr/lib/firefox-esr/firefox-esr"});
  process(106, "firefox", {"firefox", "-profile", "/tmp/ff-test"});
  process(107, "bash", {"bash"});
  dir.write("proc/self/comm", "chromium\n");
  dir.write("home/.mozilla/firefox/profiles.ini",
            "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
            "[Profile1]\nName=work\nIsRelative=1\nPath=def.work\n\n"
            "[Install4F96D1932A9F858E]\nDefault=def.work\nLocked=1\n");

  auto chrome = bs::running_profiles("com.google.Chrome", dir / "proc");
  ASSERT_TRUE(chrome);
  EXPECT_EQ(chrome->format, bs::SessionFormat::Chromium);
  EXPECT_EQ(chrome->profile_dirs,
            (std::vector<std::string>{"/tmp/private/Default", dir / "home/.config/google-chrome/Default"}));

  auto firefox = bs::running_profiles("org.mozilla.firefox", dir / "proc");
  ASSERT_TRUE(firefox);
  EXPECT_EQ(firefox->format, bs::SessionFormat::Firefox);
  EXPECT_EQ(firefox->profile_dirs, (std::vector<std::string>{dir / "home/.mozilla/firefox/def.work", "/tmp/ff-test"}));

  EXPECT_EQ(bs::running_profiles("com.brave.Browser", dir / "proc")->profile_dirs, std::vector<std::string>{});
  EXPECT_EQ(bs::running_profiles("com.apple.Safari", dir / "proc"), std::nullopt);
}

// A session Debian's Chromium wrote with a Meet tab and a blank tab open.
TEST(ChromiumSession, AFileChromiumWroteGivesItsOpenTabs) {
  std::ifstream in(std::string(TOLVEK_SOURCE_DIR) + "/tests/fixtures/browser_sessions/chromium-Session",
                   std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto tabs = bs::read_chromium_session(bytes, &error);
  ASSERT_TRUE(tabs) << error;
  EXPECT_EQ(plain(*tabs),
            (Tabs{{"about:blank", ""}, {"https://meet.google.com/abc-defg-hij", ""}, {"about:blank", ""}}))
      << "the blank tab opened last is in front";
}

}  // namespace
