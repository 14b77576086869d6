// The shape a window is cut to without a compositor: the page's pixels at
// least half opaque, in the window's units at any scale.
#include "framework/gtk/page_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A picture from rows of '#' (opaque), '+' (half: alpha 128), '.' (faint:
// alpha 40) and ' ' (clear), drawn at `scale`.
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

TEST(PageShape, KeepsThePixelsAtLeastHalfOpaqueInTheWindowsUnits) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    double scale;
    std::vector<std::string> shape;
  };
  const std::vector<Case> cases = {
      {"a rounded card with a faint shadow",
       {"..++##++..", ".########.", ".########.", "..++##++.."},
       1,
       {"  ######  ", " ######## ", " ######## ", "  ######  "}},
      {"nothing drawn", {"....", "    "}, 1, {"    ", "    "}},
      {"two parts on one row", {"## ##"}, 1, {"## ##"}},
      {"at scale 2 a unit is kept when any of its pixels is drawn",
       {"  ####  ", "  ####  ", "   #    ", "        "},
       2,
       {" ## ", " #  "}},
  };
  for (const auto& c : cases) {
    cairo_surface_t* surface = picture(c.picture, c.scale);
    cairo_region_t* region = fw::gtk::drawn_region(surface);
    EXPECT_EQ(rows_of(region, static_cast<int>(c.shape[0].size()), static_cast<int>(c.shape.size())), c.shape)
        << c.name;
    cairo_region_destroy(region);
    cairo_surface_destroy(surface);
  }
}

}  // namespace
