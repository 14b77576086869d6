// The zoom level that lays a page out at its view's width in logical units.
#include "framework/gtk/page_zoom.h"

#include <gtest/gtest.h>

namespace {

TEST(PageZoom, UndoesTheZoomThatLaysThePageOutAtAnotherWidth) {
  struct Case {
    const char* name;
    double level, view_width, css_width, wanted;
  };
  const Case cases[] = {
      {"laid out twice as wide as the view", 1, 561, 1122, 2},
      {"laid out at 85 % of the view's width", 1, 1000, 850, 0.85},
      {"a level set before is counted in", 2, 561, 1122, 4},
      {"already at the view's width", 1.5, 561, 561, 1.5},
      {"less than a CSS pixel apart", 1, 561, 561.6, 1},
      {"a view not yet allocated", 1, 1, 800, 1},
      {"no width from the page", 1, 561, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(fw::gtk::unit_zoom_level(c.level, c.view_width, c.css_width), c.wanted, 1e-9) << c.name;
}

}  // namespace
