// Chromium's session files, replayed into the open tabs the tab listing answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "os/linux/browser_sessions/chromium_session.h"
#include "tests/os/session_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace bs = os::browser_sessions;
using test::plain;
using test::Tabs;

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
