#include "framework/app/menu.h"

#include <gtest/gtest.h>

#include <thread>

#include "test_app.h"

namespace {

using fw::MenuItem;
using fw::MenuOwner;
using fw::StandardAction;

struct AcceleratorCase {
  const char* text;
  bool ok;
  fw::Accelerator expected;
};

TEST(Accelerators, ParseModifiersAndKeys) {
  const AcceleratorCase cases[] = {
      {"CmdOrCtrl+T", true, {true, false, false, false, "t"}},
      {"Cmd+Shift+z", true, {true, true, false, false, "z"}},
      {"CommandOrControl+Alt+F4", true, {true, false, true, false, "f4"}},
      {"Ctrl+Plus", true, {true, false, false, false, "plus"}},
      {"Super+Option+Delete", true, {false, false, true, true, "delete"}},
      {"F24", true, {false, false, false, false, "f24"}},
      {"", false, {}},
      {"Ctrl+", false, {}},
      {"Ctrl++", false, {}},
      {"Hyper+T", false, {}},
      {"Ctrl+TT", false, {}},
      {"T+Ctrl", false, {}},
      {"Ctrl+F25", false, {}},
      {"Ctrl+F0", false, {}},
  };
  for (const auto& c : cases) {
    auto parsed = fw::parse_accelerator(c.text);
    ASSERT_EQ(parsed.ok(), c.ok) << c.text;
    if (c.ok)
      EXPECT_EQ(*parsed, c.expected) << c.text;
    else
      EXPECT_EQ(parsed.error(), std::string("invalid accelerator `") + c.text + "`");
  }
}

TEST(Menus, AreCheckedBeforeTheyAreBuilt) {
  test::TestApp t;
  struct Case {
    std::vector<MenuItem> menu;
    const char* error;
  };
  const Case cases[] = {
      {{MenuItem::submenu("File", {MenuItem::normal("a", "A")}),
        MenuItem::submenu("Edit", {MenuItem::normal("a", "B")})},
       "duplicate menu item id `a`"},
      {{MenuItem::submenu("File", {})}, "submenu `File` has no items"},
      {{MenuItem::normal("a", "")}, "menu item `a` has no text"},
      {{MenuItem::normal("a", "A", "Ctrl+Nope")}, "invalid accelerator `Ctrl+Nope`"},
  };
  for (const auto& c : cases) {
    auto installed = t.app->set_window_menu("main", c.menu);
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error(), c.error);
    fw::TraySpec tray;
    tray.menu = c.menu;
    auto added = t.app->add_tray(tray);
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), c.error);
  }
  EXPECT_TRUE(t.backend->trays().empty());
  EXPECT_TRUE(t.backend->window("main")->menu.empty());
  EXPECT_FALSE(t.app->set_window_menu("nowhere", {MenuItem::normal("a", "A")}));
}

struct MenuApp : test::TestApp {
  std::vector<std::string> clicks;
  std::vector<bool> marks_seen;
  std::string tray_id;

  explicit MenuApp(fw::AppBuilder builder) : test::TestApp(std::move(builder)) {}
  void install() {
    ASSERT_TRUE(app->set_window_menu(
        "main", {MenuItem::submenu("App", {MenuItem::standard(StandardAction::About, "About Test"),
                                           MenuItem::standard(StandardAction::Hide), MenuItem::separator(),
                                           MenuItem::standard(StandardAction::Quit)}),
                 MenuItem::submenu("Edit", {MenuItem::standard(StandardAction::Copy)}),
                 MenuItem::submenu("Go", {MenuItem::normal("tasks", "Tasks", "CmdOrCtrl+T"),
                                          MenuItem::normal("off", "Off", "CmdOrCtrl+O")})}));
    // A disabled item.
    auto* go = &backend->window("main")->menu[2];
    go->items[1].enabled = false;
    fw::TraySpec tray;
    tray.menu = {MenuItem::normal("first", "First"), MenuItem::separator(), MenuItem::check("mark", "Mark", false)};
    auto id = app->add_tray(tray);
    ASSERT_TRUE(id) << id.error();
    tray_id = *id;
  }
};

std::unique_ptr<MenuApp> menu_app() {
  auto raw = std::make_shared<MenuApp*>(nullptr);
  fw::AppBuilder builder;
  builder.on_menu_event([raw_ptr = raw](fw::App& app, const std::string& id) {
    MenuApp* raw = *raw_ptr;
    raw->clicks.push_back(id);
    if (id == "mark") {
      auto mark = app.menu_item(MenuOwner::tray(raw->tray_id), "mark").is_checked();
      raw->marks_seen.push_back(mark && *mark);
    }
  });
  auto t = std::make_unique<MenuApp>(std::move(builder));
  *raw = t.get();
  t->install();
  return t;
}

TEST(Menus, ClicksReachTheHandlersWithTheItemsId) {
  auto t = menu_app();
  EXPECT_EQ(t->tray_id, "com.example.test-tray-1");
  auto tray = MenuOwner::tray(t->tray_id);
  EXPECT_TRUE(t->backend->click(tray, "first"));
  EXPECT_TRUE(t->backend->click(MenuOwner::window("main"), "tasks"));
  EXPECT_FALSE(t->backend->click(MenuOwner::window("main"), "off"));  // disabled
  EXPECT_FALSE(t->backend->click(tray, "tasks"));                     // another menu's item
  // A check item has flipped its mark by the time the handler runs.
  EXPECT_TRUE(t->backend->click(tray, "mark"));
  EXPECT_TRUE(t->backend->click(tray, "mark"));
  EXPECT_EQ(t->clicks, (std::vector<std::string>{"first", "tasks", "mark", "mark"}));
  EXPECT_EQ(t->marks_seen, (std::vector<bool>{true, false}));
}

TEST(Menus, ShortcutsClickTheirItemButEditingKeysStayWithThePage) {
  auto t = menu_app();
  EXPECT_TRUE(t->backend->press("main", "Ctrl+T"));
  EXPECT_FALSE(t->backend->press("main", "Ctrl+Shift+T"));
  EXPECT_FALSE(t->backend->press("main", "Ctrl+O"));  // disabled
  EXPECT_FALSE(t->backend->press("main", "Ctrl+C"));  // the page copies by itself
  EXPECT_EQ(t->clicks, std::vector<std::string>{"tasks"});
  EXPECT_TRUE(t->backend->standard_actions().empty());
}

TEST(Menus, StandardItemsActNativelyWithoutAMenuEvent) {
  auto t = menu_app();
  EXPECT_TRUE(t->backend->click_standard("main", StandardAction::Copy));
  EXPECT_TRUE(t->backend->click_standard("main", StandardAction::Hide));
  EXPECT_FALSE(t->backend->window("main")->visible);
  EXPECT_FALSE(t->backend->terminated());
  EXPECT_TRUE(t->backend->press("main", "Ctrl+Q"));
  // The application's quit: the loop ends (no run-event handler holds it) and
  // the application is torn down, not the process ended on the spot.
  EXPECT_EQ(t->backend->exited(), 0);
  EXPECT_FALSE(t->backend->terminated());
  EXPECT_EQ(t->backend->standard_actions(),
            (std::vector<StandardAction>{StandardAction::Copy, StandardAction::Hide, StandardAction::Quit}));
  EXPECT_TRUE(t->clicks.empty());
  const auto& app_menu = t->backend->window("main")->menu[0].items;
  EXPECT_EQ(app_menu[0].text, "About Test");
  EXPECT_EQ(app_menu[1].text, "Hide");
  EXPECT_EQ(app_menu[3].accelerator, "Ctrl+Q");
}

TEST(Menus, HandlesChangeTextsAndMarksFromAnyThread) {
  auto t = menu_app();
  auto tray = MenuOwner::tray(t->tray_id);
  auto first = t->app->menu_item(tray, "first");
  auto mark = t->app->menu_item(tray, "mark");
  ASSERT_TRUE(first.set_text("Changed"));
  ASSERT_TRUE(mark.set_checked(true));
  EXPECT_EQ(t->backend->trays().at(t->tray_id).menu[0].text, "Changed");
  EXPECT_EQ(mark.is_checked().value(), true);

  std::thread([&] {
    EXPECT_TRUE(first.set_text("From a worker"));
    EXPECT_TRUE(mark.set_checked(false));
  }).join();
  EXPECT_EQ(t->backend->trays().at(t->tray_id).menu[0].text, "Changed");  // not yet on the main thread
  t->backend->drain();
  EXPECT_EQ(t->backend->trays().at(t->tray_id).menu[0].text, "From a worker");
  EXPECT_EQ(mark.is_checked().value(), false);

  EXPECT_FALSE(t->app->menu_item(tray, "missing").set_text("x"));
  EXPECT_FALSE(t->app->menu_item(tray, "first").is_checked());  // not a check item
  EXPECT_FALSE(t->app->menu_item(MenuOwner::tray("other"), "first").set_text("x"));
}

TEST(Menus, EachTrayGetsItsOwnId) {
  test::TestApp t;
  fw::TraySpec tray;
  tray.menu = {MenuItem::normal("a", "A")};
  EXPECT_EQ(t.app->add_tray(tray).value(), "com.example.test-tray-1");
  EXPECT_EQ(t.app->add_tray(tray).value(), "com.example.test-tray-2");
  tray.id = "named";
  EXPECT_EQ(t.app->add_tray(tray).value(), "named");
  EXPECT_FALSE(t.app->add_tray(tray));
  EXPECT_EQ(t.backend->trays().size(), 3u);
}

}  // namespace
