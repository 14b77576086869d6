// The shape a window is cut to: without a compositor the page's pixels at least
// half opaque, with one every pixel it draws, in the window's units at any scale.
#include "framework/gtk/page_shape.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A picture from rows of '#' (opaque), '+' (half: alpha 128), '.' (faint:
// alpha 40) and ' ' (clear), saying it was drawn at `scale`.
cairo_surface_t* picture(const std::vector<std::string>& rows, double scale) {
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const char at = rows[y][x];
      const uint32_t alpha = at == '#' ? 255 : at == '+' ? 128 : at == '.' ? 40 : 0;
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = alpha << 24;
    }
  cairo_surface_mark_dirty(surface);
  cairo_surface_set_device_scale(surface, scale, scale);
  return surface;
}

// The region drawn back as rows of '#' and ' ', `width` by `height` units.
std::vector<std::string> rows_of(cairo_region_t* region, int width, int height) {
  std::vector<std::string> rows(height, std::string(width, ' '));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (cairo_region_contains_point(region, x, y)) rows[y][x] = '#';
  return rows;
}

TEST(PageShape, KeepsThePixelsAsOpaqueAsAskedInTheWindowsUnits) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    double scale;  // what the picture says of itself
    std::vector<std::string> shape;
    unsigned min_alpha = 128;
  };
  const std::vector<Case> cases = {
      {"a rounded card with a faint shadow",
       {"..++##++..", ".########.", ".########.", "..++##++.."},
       1,
       {"  ######  ", " ######## ", " ######## ", "  ######  "}},
      {"a rounded card with its faint shadow",
       {"..++##++..", ".########.", "  ....    "},
       1,
       {"##########", "##########", "  ####    "},
       1},
      {"nothing drawn", {"....", "    "}, 1, {"    ", "    "}},
      {"two parts on one row", {"## ##"}, 1, {"## ##"}},
      {"at scale 2 a unit is kept when any of its pixels is drawn",
       {"  ####  ", "  ####  ", "   #    ", "        "},
       2,
       {" ## ", " #  "}},
      {"at scale 2 from a picture that says it is at scale 1",
       {"  ####  ", "  ####  ", "   #    ", "        "},
       1,
       {" ## ", " #  "}},
  };
  for (const auto& c : cases) {
    cairo_surface_t* surface = picture(c.picture, c.scale);
    const int width = static_cast<int>(c.shape[0].size()), height = static_cast<int>(c.shape.size());
    cairo_region_t* region = fw::gtk::drawn_region(surface, width, height, c.min_alpha);
    EXPECT_EQ(rows_of(region, width, height), c.shape) << c.name;
    cairo_region_destroy(region);
    cairo_surface_destroy(surface);
  }
}

long main_thread_wakes() {
  std::ifstream status("/proc/self/task/" + std::to_string(getpid()) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// Runs the main loop for `ms` and tells how often its thread slept and woke.
long wakes_over(guint ms) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const long before = main_thread_wakes();
  g_timeout_add(
      ms,
      [](gpointer data) {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return main_thread_wakes() - before;
}

// The fewest wakes in a second, over up to ten seconds: what starting GTK and the
// view sets off (slow on a busy machine) settles in time, while a timer that looks
// at a page wakes the loop in every second.
long quietest_second() {
  long fewest = wakes_over(1000);
  for (int tries = 1; tries < 10 && fewest > 2; ++tries) fewest = std::min(fewest, wakes_over(1000));
  return fewest;
}

// A hidden card waits all day in the tray: while it is not on screen nothing
// wakes the main thread to look at its page.
TEST(PageShape, AHiddenWindowIsNotLookedAt) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  fw::gtk::shape_to_page(GTK_WINDOW(window), WEBKIT_WEB_VIEW(view));
  EXPECT_LE(quietest_second(), 2) << "the main loop woke for a window nobody sees";

  gtk_widget_show_all(window);
  gtk_widget_hide(window);
  EXPECT_LE(quietest_second(), 2) << "the main loop woke for a window shown once and hidden again";
  gtk_widget_destroy(window);
}

}  // namespace
