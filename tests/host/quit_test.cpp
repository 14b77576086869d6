#include "host/lib/quit.h"

#include <gtest/gtest.h>

#include <atomic>

#include "host/lib/shell_state.h"
#include "host/lib/window_lifecycle.h"
#include "host_app.h"

namespace {

struct Quitting : test::HostApp {
  std::atomic<int> aborts{0};
  Quitting() {
    host::shell_state(*app)->abort_transfers = [this] { ++aborts; };
  }
  void quit() {
    fw::RunEvent event{fw::RunEventKind::QuitRequested, 0};
    host::on_run_event(*app, event);
  }
  int asked_to_save() {
    int count = 0;
    for (const auto& name : events()) count += name == "quit-requested";
    return count;
  }
};

TEST(Quit, WithoutARecordingTheLoopEndsAtOnceAndTransfersAreAborted) {
  Quitting t;
  t.quit();
  ASSERT_TRUE(t.eventually([&] { return t.backend->exited().has_value(); }));
  EXPECT_EQ(t.backend->exited(), 0);
  EXPECT_FALSE(t.backend->terminated());
  EXPECT_EQ(t.aborts, 1);
  EXPECT_EQ(t.asked_to_save(), 0);
}

TEST(Quit, ARecordingIsHandedOnFirstAndTheLoopEndsWhenTheWindowSaysSo) {
  Quitting t;
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", true}}));
  t.quit();
  t.quit();  // a second Quit while saving changes nothing
  t.backend->drain(std::chrono::milliseconds(50));
  EXPECT_EQ(t.asked_to_save(), 1);
  EXPECT_FALSE(t.backend->exited());
  EXPECT_EQ(t.aborts, 0) << "the upload of the saved recording may still start";

  ASSERT_TRUE(t.call("quit_app"));
  ASSERT_TRUE(t.eventually([&] { return t.backend->exited().has_value(); }));
  EXPECT_EQ(t.backend->exited(), 0);
  EXPECT_EQ(t.aborts, 1);
}

TEST(Quit, WithoutAMainWindowARecordingCannotBeSavedAndTheLoopEnds) {
  Quitting t;
  ASSERT_TRUE(t.call("set_recording_state", {{"isRecording", true}}));
  t.app->close_window("main");
  ASSERT_TRUE(t.eventually([&] { return !t.app->has_window("main"); }));
  t.quit();
  ASSERT_TRUE(t.eventually([&] { return t.backend->exited().has_value(); }));
  EXPECT_EQ(t.asked_to_save(), 0);
}

}  // namespace
