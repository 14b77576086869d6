// The default scheduler: polls come from the GLib default main context, the
// one GTK runs, and a stop takes back what a start queued.
#include <glib.h>

#include <thread>

#include "detector_fixture.h"

namespace {

using namespace testing_support;

void drain_main_context() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

TEST_F(DetectorTest, TheGlibSchedulerRunsTheFirstPollFromTheMainContext) {
  MeetingDetector on_glib({&desk, &desk, &desk, &meeting_detection::glib_poll_scheduler()});
  chrome_tab("https://zoom.us/j/1");
  int detected = 0;
  auto count = [&](auto&, auto&, auto&, auto&) { ++detected; };

  on_glib.start_detection(count, [] {});
  on_glib.stop_detection();
  on_glib.start_detection(count, [] {});
  EXPECT_EQ(detected, 0);
  drain_main_context();
  EXPECT_EQ(detected, 1);
  EXPECT_EQ(desk.tab_reads.size(), 1u) << "one first poll after start, stop, start";

  on_glib.stop_detection();
  EXPECT_FALSE(g_main_context_pending(nullptr)) << "the stop removed the polling timer";
}

TEST_F(DetectorTest, ABrowsersWriteReportedFromItsReaderThreadBringsAPollOnTheMainContext) {
  MeetingDetector on_glib({&desk, &desk, &desk, &meeting_detection::glib_poll_scheduler()});
  chrome_tab("https://example.com/");
  int detected = 0;
  on_glib.start_detection([&](auto&, auto&, auto&, auto&) { ++detected; }, [] {});
  drain_main_context();  // the first poll: nothing
  chrome_tab("https://zoom.us/j/1");
  std::thread reader([&] { desk.tabs_changed(); });
  reader.join();
  EXPECT_EQ(detected, 0) << "nothing runs on the reader's thread";
  drain_main_context();  // what is due now, not the poll 2 s on
  EXPECT_EQ(detected, 1);
  on_glib.stop_detection();
  drain_main_context();
}

}  // namespace
