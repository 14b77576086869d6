// Firefox's session files, read as the tab listing answers them.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "os/linux/browser_sessions/firefox_session.h"
#include "tests/os/session_files.h"

namespace {

namespace bs = os::browser_sessions;
using test::mozlz4;
using test::plain;
using test::Tabs;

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

}  // namespace
