// The in-memory backend holds window operations to the main thread as the GTK
// one does, so a headless test catches a body that forgot to post to it.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "framework/mock/mock_backend.h"

namespace {

TEST(MockBackendDeathTest, WindowOperationsOffTheMainThreadStopNamingTheOperation) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fw::MockBackend backend;
  fw::WindowSpec main;
  main.label = "main";
  ASSERT_TRUE(backend.create_window(main, "app://localhost/"));
  auto off_main = [](const std::function<void()>& operation) { std::thread(operation).join(); };

  EXPECT_TRUE(backend.show("main"));  // the main thread itself may
  EXPECT_DEATH(off_main([&] { (void)backend.show("main"); }), R"(\[Window\] show called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.has_window("main"); }),
               R"(\[Window\] has_window called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.set_menu_item_checked(fw::MenuOwner::tray("t"), "id", true); }),
               R"(\[Window\] set_menu_item_checked called off the main thread)");
}

}  // namespace
