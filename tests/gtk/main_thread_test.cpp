// GTK and WebKit may only be touched on the main thread. Outside release
// builds a window operation from another thread stops the program and names
// itself, rather than corrupting GTK's state at some later, unrelated point.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "../support/temp_dir.h"
#include "framework/gtk/gtk_backend.h"

namespace {

TEST(GtkWindowsDeathTest, WindowOperationsOffTheMainThreadStopNamingTheOperation) {
#if TOLVEK_RELEASE_BUILD
  GTEST_SKIP() << "release builds do not check";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_support::TempDir data;
  fw::GtkBackendOptions options;
  options.data_directory = data / "data";
  options.cache_directory = data / "cache";
  auto made = fw::make_gtk_backend(options);
  if (!made) GTEST_SKIP() << made.error();
  fw::Backend& backend = *made.value();
  auto off_main = [](const std::function<void()>& operation) { std::thread(operation).join(); };

  EXPECT_TRUE(backend.window_labels().empty());  // the main thread itself may
  EXPECT_DEATH(off_main([&] { (void)backend.show("main"); }), R"(\[Window\] show called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.create_window(fw::WindowSpec{}, "about:blank"); }),
               R"(\[Window\] create_window called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.set_menu_item_text(fw::MenuOwner::tray("t"), "id", "x"); }),
               R"(\[Window\] set_menu_item_text called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.primary_monitor(); }),
               R"(\[Window\] primary_monitor called off the main thread)");
  EXPECT_DEATH(off_main([&] { (void)backend.set_position("overlay", 1, 2); }),
               R"(\[Window\] set_position called off the main thread)");
}

}  // namespace
