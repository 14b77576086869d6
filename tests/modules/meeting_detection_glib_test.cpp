// The default scheduler: polls come from the GLib default main context, the
// one GTK runs, and a stop takes back what a start queued.
#include <glib.h>

#include "detector_fixture.h"

namespace {

using namespace testing_support;

void drainMainContext() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

TEST_F(DetectorTest, TheGlibSchedulerRunsTheFirstPollFromTheMainContext) {
  MeetingDetector onGlib({&desk, &desk, &desk, &meeting_detection::glibPollScheduler()});
  chromeTab("https://zoom.us/j/1");
  int detected = 0;
  auto count = [&](auto&, auto&, auto&, auto&) { ++detected; };

  onGlib.startDetection(count, [] {});
  onGlib.stopDetection();
  onGlib.startDetection(count, [] {});
  EXPECT_EQ(detected, 0);
  drainMainContext();
  EXPECT_EQ(detected, 1);
  EXPECT_EQ(desk.script_calls.size(), 1u) << "one first poll after start, stop, start";

  onGlib.stopDetection();
  EXPECT_FALSE(g_main_context_pending(nullptr)) << "the stop removed the polling timer";
}

}  // namespace
