#include "host/overlay/aux_windows.h"

#include <gtest/gtest.h>

#include <thread>

#include "host_app.h"

namespace {

using namespace std::chrono_literals;
using host::overlay::Point;
using testing_support::outcome;

TEST(AuxWindowPlacement, LogicalPositionsOnThePrimaryMonitorAtAnyScale) {
  struct Case {
    fw::Monitor monitor;
    Point overlay, card, auto_popup;
  };
  const Case cases[] = {
      {{0, 0, 1440, 900, 1}, {439.5, 48}, {1042, 20}, {1062, 20}},
      {{0, 0, 2880, 1800, 2}, {439.5, 48}, {1042, 20}, {1062, 20}},
      // A primary monitor right of another one, and one narrower than a card.
      {{1920, 0, 1440, 900, 1}, {2359.5, 48}, {2962, 20}, {2982, 20}},
      {{0, 100, 300, 600, 1}, {-130.5, 48}, {-98, 120}, {0, 120}},
  };
  for (const auto& c : cases) {
    auto overlay = host::overlay::overlay_position(c.monitor);
    auto card = host::overlay::card_position(c.monitor);
    auto popup = host::overlay::auto_record_popup_position(c.monitor);
    EXPECT_EQ(std::make_pair(overlay.x, overlay.y), std::make_pair(c.overlay.x, c.overlay.y)) << c.monitor.x;
    EXPECT_EQ(std::make_pair(card.x, card.y), std::make_pair(c.card.x, c.card.y)) << c.monitor.x;
    EXPECT_EQ(std::make_pair(popup.x, popup.y), std::make_pair(c.auto_popup.x, c.auto_popup.y)) << c.monitor.x;
  }
}

TEST(AuxWindowPlacement, TheAutoRecordPopupsQueryCarriesEachValueWhole) {
  EXPECT_EQ(host::overlay::auto_record_popup_page("google_meet", "Google Meet"),
            "auto-record-popup.html?platform=google_meet&platformDisplayName=Google%20Meet");
  EXPECT_EQ(host::overlay::auto_record_popup_page("a-b.c_d~", "A&B=C \xC3\xA9#?/+"),
            "auto-record-popup.html?platform=a-b.c_d~&platformDisplayName=A%26B%3DC%20%C3%A9%23%3F%2F%2B");
}

class AuxWindows : public testing::Test {
 protected:
  test::HostApp t;

  fw::MockWindow* window(const std::string& label) { return t.backend->window(label); }
  size_t count(const std::string& event) {
    std::lock_guard lock(t.emitted_mutex);
    size_t n = 0;
    for (const auto& e : t.emitted) n += e.event == event;
    return n;
  }
  static size_t count_ops(const fw::MockWindow& w, const std::string& op) {
    return static_cast<size_t>(std::count(w.ops.begin(), w.ops.end(), op));
  }
  void settle(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) t.backend->drain(5ms);
  }
};

TEST_F(AuxWindows, TheOverlayIsBuiltHiddenAndFloatingThenShownAndOrderedFrontThreeTimes) {
  ASSERT_EQ(outcome(t.call("create_overlay_window")), "null");
  auto* overlay = window("overlay");
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->url, "app://localhost/overlay.html");
  const fw::WindowSpec& spec = overlay->spec;
  EXPECT_EQ(std::make_tuple(spec.width, spec.height, overlay->x, overlay->y),
            std::make_tuple(561.0, 416.0, 439.5, 48.0));
  EXPECT_EQ(spec.title, "");
  EXPECT_FALSE(spec.visible || spec.focus || spec.resizable || spec.decorations);
  EXPECT_TRUE(spec.transparent && spec.always_on_top && spec.visible_on_all_workspaces && spec.skip_taskbar);
  EXPECT_TRUE(overlay->floating);
  EXPECT_FALSE(overlay->visible);

  ASSERT_EQ(outcome(t.call("show_overlay_window")), "null");
  overlay = window("overlay");
  EXPECT_TRUE(overlay->visible);
  EXPECT_EQ(overlay->ops, (std::vector<std::string>{"show", "order_front"}));
  settle(700ms);
  EXPECT_EQ(count_ops(*window("overlay"), "order_front"), 3u);
  EXPECT_EQ(count_ops(*window("overlay"), "focus"), 0u) << "never takes the focus";
}

TEST_F(AuxWindows, ASecondCreateReplacesTheOverlayUnderTheSameLabel) {
  ASSERT_EQ(outcome(t.call("create_overlay_window")), "null");
  ASSERT_EQ(outcome(t.call("show_overlay_window")), "null");
  ASSERT_EQ(outcome(t.call("create_overlay_window")), "null");
  ASSERT_TRUE(window("overlay"));
  EXPECT_FALSE(window("overlay")->visible) << "a new, hidden window";
  settle(700ms);
  EXPECT_EQ(count_ops(*window("overlay"), "order_front"), 0u) << "the old window's schedule found it gone";
}

TEST_F(AuxWindows, OverlayCommandsOnAMissingOverlayDoNothing) {
  for (const auto& [command, args] :
       std::vector<std::pair<std::string, base::Json>>{{"show_overlay_window", base::Json::object()},
                                                       {"close_overlay_window", base::Json::object()},
                                                       {"set_overlay_size", {{"width", 600}, {"height", 400}}},
                                                       {"set_overlay_ignore_cursor", {{"ignore", true}}}})
    EXPECT_EQ(outcome(t.call(command, args)), "null") << command;
  EXPECT_FALSE(window("overlay"));
  EXPECT_NE(outcome(t.call("set_overlay_size", {{"width", 600}})).rfind("!", 0), std::string::npos);
}

TEST_F(AuxWindows, ResizingKeepsTheOverlaysCentreAndTopAndClickThroughToggles) {
  ASSERT_EQ(outcome(t.call("create_overlay_window")), "null");
  ASSERT_EQ(outcome(t.call("set_overlay_size", {{"width", 561}, {"height", 416}})), "null");
  EXPECT_EQ(std::make_pair(window("overlay")->x, window("overlay")->y), std::make_pair(439.5, 48.0));
  ASSERT_EQ(outcome(t.call("set_overlay_size", {{"width", 761}, {"height", 200}})), "null");
  auto* overlay = window("overlay");
  EXPECT_EQ(std::make_tuple(overlay->x, overlay->y, overlay->size.width, overlay->size.height),
            std::make_tuple(339.5, 48.0, 761.0, 200.0));

  ASSERT_EQ(outcome(t.call("set_overlay_ignore_cursor", {{"ignore", true}})), "null");
  EXPECT_TRUE(window("overlay")->ignores_cursor);
  ASSERT_EQ(outcome(t.call("set_overlay_ignore_cursor", {{"ignore", false}})), "null");
  EXPECT_FALSE(window("overlay")->ignores_cursor);

  ASSERT_EQ(outcome(t.call("close_overlay_window")), "null");
  EXPECT_FALSE(window("overlay"));
}

TEST_F(AuxWindows, WithoutAPrimaryMonitorNothingIsBuilt) {
  t.backend->monitor.reset();
  for (const char* command :
       {"create_overlay_window", "create_notification_window", "ensure_notification_window", "create_popup_window"})
    EXPECT_EQ(outcome(t.call(command)), "!No primary monitor found") << command;
  EXPECT_EQ(outcome(t.call("create_auto_record_popup", {{"platform", "zoom"}, {"platformDisplayName", "Zoom"}})),
            "!No primary monitor found");
  EXPECT_EQ(t.app->backend().window_labels(), std::vector<std::string>{"main"});
}

TEST_F(AuxWindows, TheNotificationWindowIsReusedAndAnnouncesItsPageOnlyWhenShownAgain) {
  ASSERT_EQ(outcome(t.call("ensure_notification_window")), "null");
  auto* card = window("notification");
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->visible);
  EXPECT_EQ(std::make_tuple(card->x, card->y, card->size.width, card->size.height),
            std::make_tuple(1042.0, 20.0, 378.0, 80.0));
  ASSERT_EQ(outcome(t.call("ensure_notification_window")), "null");

  ASSERT_EQ(outcome(t.call("create_notification_window")), "null");
  EXPECT_TRUE(window("notification")->visible);
  settle(50ms);
  EXPECT_EQ(count("notification-ui-ready"), 1u);

  ASSERT_EQ(outcome(t.call("close_notification_window")), "null");
  ASSERT_EQ(outcome(t.call("close_notification_window")), "null");
  EXPECT_TRUE(window("notification")) << "hidden, not closed";
  EXPECT_FALSE(window("notification")->visible);

  ASSERT_EQ(outcome(t.call("set_notification_size", {{"width", 400}, {"height", 120}})), "null");
  EXPECT_EQ(std::make_tuple(window("notification")->x, window("notification")->size.height),
            std::make_tuple(1042.0, 120.0));
}

TEST_F(AuxWindows, ANewNotificationWindowIsShownAMomentAfterItIsBuiltWithoutAnAnnouncement) {
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(outcome(t.call("create_notification_window")), "null");
  EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
  EXPECT_TRUE(window("notification")->visible);
  EXPECT_TRUE(window("notification")->floating);
  settle(30ms);
  EXPECT_EQ(count("notification-ui-ready"), 0u) << "its page announces itself once loaded";
}

TEST_F(AuxWindows, PopupsArePlacedAtTheRightEdgeAndTheAutoRecordPopupIsReplaced) {
  ASSERT_EQ(outcome(t.call("create_popup_window")), "null");
  ASSERT_EQ(outcome(t.call("create_popup_window")), "null");
  auto* popup = window("popup");
  EXPECT_EQ(std::make_pair(popup->x, popup->y), std::make_pair(1042.0, 20.0));
  EXPECT_EQ(count_ops(*popup, "show"), 2u) << "shown again, not built again";
  ASSERT_EQ(outcome(t.call("set_popup_size", {{"width", 300}, {"height", 60}})), "null");
  EXPECT_EQ(window("popup")->x, 1042.0);
  ASSERT_EQ(outcome(t.call("close_popup_window")), "null");
  EXPECT_FALSE(window("popup"));
  EXPECT_EQ(outcome(t.call("close_popup_window")), "null");

  const base::Json args = {{"platform", "google_meet"}, {"platformDisplayName", "A&B=C \xC3\xA9"}};
  ASSERT_EQ(outcome(t.call("create_auto_record_popup", args)), "null");
  ASSERT_EQ(outcome(t.call("create_auto_record_popup", {{"platform", "zoom"}, {"platformDisplayName", "Zoom"}})),
            "null");
  auto* card = window("auto_record_popup");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->url, "app://localhost/auto-record-popup.html?platform=zoom&platformDisplayName=Zoom");
  EXPECT_EQ(std::make_tuple(card->x, card->y, card->visible), std::make_tuple(1062.0, 20.0, true));
  ASSERT_EQ(outcome(t.call("close_auto_record_popup")), "null");
  EXPECT_FALSE(window("auto_record_popup"));
  EXPECT_EQ(outcome(t.call("close_auto_record_popup")), "null");
  EXPECT_NE(outcome(t.call("create_auto_record_popup", {{"platform", "zoom"}})).rfind("!", 0), std::string::npos);
  EXPECT_FALSE(window("auto_record_popup"));
}

TEST_F(AuxWindows, TheMainWindowIsBroughtBackFromHiddenAndMinimisedAndHiddenAgain) {
  (void)t.backend->hide("main");
  (void)t.backend->minimize("main");
  t.main().ops.clear();
  ASSERT_EQ(outcome(t.call("focus_main_window")), "null");
  EXPECT_EQ(t.main().ops, (std::vector<std::string>{"show", "unminimize", "focus"}));
  EXPECT_TRUE(t.main().visible && !t.main().minimized);
  ASSERT_EQ(outcome(t.call("hide_main_window")), "null");
  ASSERT_EQ(outcome(t.call("hide_main_window")), "null");
  EXPECT_FALSE(t.main().visible);
}

}  // namespace
