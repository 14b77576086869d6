// The X11 backend sees real windows: their order, owners, titles and focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "os/running_apps.h"
#include "os/window_list.h"
#include "test_windows.h"

namespace {

using testing_support::TestWindows;
using Strings = std::vector<std::string>;

// Process ids no real process has, so every window is told apart by them.
constexpr long kZoomPid = 4100001, kSlackPid = 4100002, kEditorPid = 4100003;

bool ours(pid_t pid) { return pid == kZoomPid || pid == kSlackPid || pid == kEditorPid; }

Strings front_to_back() {
  Strings seen;
  auto windows = os::system_window_list().on_screen();
  EXPECT_TRUE(windows);
  for (const auto& w : windows.value_or(std::vector<os::ScreenWindow>{}))
    if (ours(w.owner_pid)) seen.push_back(w.owner_name + ": " + w.title);
  return seen;
}

std::vector<os::RunningApp> our_apps() {
  auto apps = os::system_running_apps().snapshot();
  std::erase_if(apps, [](const os::RunningApp& app) { return !ours(app.pid); });
  return apps;
}

class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x.display()) GTEST_SKIP() << "no X display";
    // Another client's focus or stacking must not leak in from a window manager.
    if (x.atom("_NET_SUPPORTING_WM_CHECK") &&
        XGetWindowProperty(x.display(), DefaultRootWindow(x.display()), x.atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                           AnyPropertyType, &type_, &format_, &count_, &after_, &data_) == Success &&
        type_ != None) {
      if (data_) XFree(data_);
      GTEST_SKIP() << "a window manager runs on this display";
    }
    editor_hidden = x.create("gedit", "Gedit", "Draft (minimised)", kEditorPid, false);
    editor = x.create("gedit", "Gedit", "notes.txt", kEditorPid);
    slack = x.create("slack", "Slack", "general", kSlackPid);
    zoom = x.create("zoom", "zoom", "Zoom Meeting", kZoomPid);
  }
  void TearDown() override {
    if (!x.display()) return;
    Window root = DefaultRootWindow(x.display());
    for (const char* name : {"_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"})
      XDeleteProperty(x.display(), root, x.atom(name));
    XSync(x.display(), False);
  }

  TestWindows x;
  Window editor_hidden = 0, editor = 0, slack = 0, zoom = 0;
  Atom type_ = None;
  int format_ = 0;
  unsigned long count_ = 0, after_ = 0;
  unsigned char* data_ = nullptr;
};

TEST_F(X11Desktop, WindowsFrontToBackWithTheirApplications) {
  x.focus(slack);
  EXPECT_EQ(front_to_back(), (Strings{"zoom.us: Zoom Meeting", "Slack: general", "Gedit: notes.txt"}));

  auto apps = our_apps();
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[0].pid, kEditorPid) << "in the order the applications appeared";
  EXPECT_EQ(apps[0].bundle_id, std::nullopt);
  EXPECT_EQ(apps[0].name, "Gedit");
  EXPECT_EQ(apps[1].bundle_id, "com.tinyspeck.slackmacgap");
  EXPECT_EQ(apps[2].bundle_id, "us.zoom.xos");
  EXPECT_EQ(apps[2].name, "zoom.us");
  for (const auto& app : apps) {
    EXPECT_EQ(app.active, app.pid == kSlackPid) << app.name;
    EXPECT_FALSE(app.hidden) << app.name;
  }
  auto front = os::system_running_apps().frontmost();
  ASSERT_TRUE(front);
  EXPECT_EQ(front->bundle_id, "com.tinyspeck.slackmacgap");

  x.raise(editor);
  x.focus(editor);
  EXPECT_EQ(front_to_back(), (Strings{"Gedit: notes.txt", "zoom.us: Zoom Meeting", "Slack: general"}));
  EXPECT_EQ(os::system_running_apps().frontmost()->name, "Gedit");

  auto titles = os::system_window_list().titles_of(kEditorPid);
  ASSERT_TRUE(titles);
  std::sort(titles->begin(), titles->end());
  EXPECT_EQ(*titles, (Strings{"Draft (minimised)", "notes.txt"})) << "every window of the app, shown or not";
}

// What the backend keeps between looks follows the server's change reports.
TEST_F(X11Desktop, ChangesAfterALookAreSeenByTheNext) {
  EXPECT_EQ(front_to_back(), (Strings{"zoom.us: Zoom Meeting", "Slack: general", "Gedit: notes.txt"}));
  x.set_utf8_title(zoom, "Zoom Webinar");
  x.set_mapped(slack, false);
  x.set_mapped(editor_hidden, true);
  EXPECT_EQ(front_to_back(), (Strings{"zoom.us: Zoom Webinar", "Gedit: notes.txt", "Gedit: Draft (minimised)"}));
  x.destroy(zoom);
  x.set_mapped(slack, true);
  EXPECT_EQ(front_to_back(), (Strings{"Slack: general", "Gedit: notes.txt", "Gedit: Draft (minimised)"}));
}

TEST_F(X11Desktop, AnApplicationWithNoWindowShownIsHidden) {
  x.set_mapped(editor, false);
  auto apps = our_apps();
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_TRUE(apps[0].hidden);
  EXPECT_EQ(front_to_back(), (Strings{"zoom.us: Zoom Meeting", "Slack: general"}));
}

TEST_F(X11Desktop, TitlesAreReadAsUtf8WhateverTheirEncoding) {
  x.set_utf8_title(zoom, "Caf\xC3\xA9 \xF0\x9F\x93\x9E call");
  x.set_utf8_title(slack, "bad \xFF byte");
  x.set_latin1_title(editor, "caf\xE9");
  EXPECT_EQ(front_to_back(), (Strings{"zoom.us: Caf\xC3\xA9 \xF0\x9F\x93\x9E call", "Slack: bad \xEF\xBF\xBD byte",
                                      "Gedit: caf\xC3\xA9"}));
}

TEST_F(X11Desktop, OurOwnWindowsBelongToTolvek) {
  x.focus(x.create("whatever", "Whatever", "Tolvek", getpid()));
  auto front = os::system_running_apps().frontmost();
  ASSERT_TRUE(front);
  EXPECT_EQ(front->bundle_id, "com.stavrel.tolvek-desktop-app");
}

// With a window manager, its client lists and active window are the truth,
// and a minimised window is not on screen. The test plays the manager.
TEST_F(X11Desktop, AWindowManagersListsDecide) {
  Window root = DefaultRootWindow(x.display());
  x.set_list(
      root, "_NET_CLIENT_LIST", XA_WINDOW,
      {static_cast<long>(editor), static_cast<long>(slack), static_cast<long>(zoom), static_cast<long>(editor_hidden)});
  x.set_list(
      root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW,
      {static_cast<long>(editor_hidden), static_cast<long>(zoom), static_cast<long>(editor), static_cast<long>(slack)});
  x.set_list(root, "_NET_ACTIVE_WINDOW", XA_WINDOW, {static_cast<long>(zoom)});
  EXPECT_EQ(front_to_back(), (Strings{"Slack: general", "Gedit: notes.txt", "zoom.us: Zoom Meeting"}));
  EXPECT_EQ(os::system_running_apps().frontmost()->bundle_id, "us.zoom.xos");

  x.set_list(slack, "_NET_WM_STATE", XA_ATOM, {static_cast<long>(x.atom("_NET_WM_STATE_HIDDEN"))});
  EXPECT_EQ(front_to_back(), (Strings{"Gedit: notes.txt", "zoom.us: Zoom Meeting"}));
  auto apps = our_apps();
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[1].pid, kSlackPid);
  EXPECT_TRUE(apps[1].hidden);
  EXPECT_TRUE(apps[2].active);
}

}  // namespace
