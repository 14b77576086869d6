#include "host/cursor/cursor_tracking.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <set>
#include <thread>

#include "host_app.h"
#include "os/pointer.h"

namespace {

using namespace std::chrono_literals;

// A pointer that walks one pixel right per read and notes who read it.
class WalkingPointer : public os::Pointer {
 public:
  std::optional<os::PointerPosition> position() override {
    std::lock_guard lock(mutex);
    readers.insert(std::this_thread::get_id());
    ++reads;
    return os::PointerPosition{static_cast<double>(reads), -40};
  }
  std::set<std::thread::id> readers_since_reset() {
    std::lock_guard lock(mutex);
    return readers;
  }
  void reset() {
    std::lock_guard lock(mutex);
    readers.clear();
  }
  std::mutex mutex;  // guards readers and reads
  std::set<std::thread::id> readers;
  int reads = 0;
};

class CursorTracking : public testing::Test {
 protected:
  std::shared_ptr<WalkingPointer> pointer = std::make_shared<WalkingPointer>();
  test::HostApp t;

  void SetUp() override { os::use_pointer(pointer); }
  void TearDown() override { os::use_pointer(nullptr); }

  size_t moves() {
    std::lock_guard lock(t.emitted_mutex);
    size_t count = 0;
    for (const auto& e : t.emitted) count += e.event == "cursor-move";
    return count;
  }
  base::Json last_move() {
    std::lock_guard lock(t.emitted_mutex);
    for (auto e = t.emitted.rbegin(); e != t.emitted.rend(); ++e)
      if (e->event == "cursor-move") return e->payload;
    return nullptr;
  }
  void run_for(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) t.backend->drain(5ms);
  }
};

TEST_F(CursorTracking, PositionsFlowOnlyWhileTheOverlayExistsAndTrackingIsOn) {
  t.backend->monitor = fw::Monitor{200, 0, 2880, 1800, 2};  // right of another monitor, at scale 2
  ASSERT_TRUE(t.call("start_cursor_tracking"));
  run_for(80ms);
  EXPECT_EQ(moves(), 0u) << "no overlay, nothing sent";
  EXPECT_GT(pointer->reads, 0);

  t.window("overlay");
  ASSERT_TRUE(t.eventually([&] { return moves() >= 3; }));
  auto move = last_move();
  EXPECT_EQ(move.size(), 2u);
  EXPECT_LT(move["x"].get<double>(), 0) << "left of the primary monitor";
  EXPECT_EQ(move["y"].get<double>(), -20);
  EXPECT_EQ(base::dump_json(move).find("{\"x\":"), 0u);

  ASSERT_TRUE(t.call("stop_cursor_tracking"));
  run_for(40ms);
  size_t after_stop = moves();
  run_for(80ms);
  EXPECT_EQ(moves(), after_stop) << "nothing more once the round under way is done";
}

TEST_F(CursorTracking, StartsNeverRunTwoThreadsEvenAcrossAQuickStopAndStart) {
  t.window("overlay");
  ASSERT_TRUE(t.call("start_cursor_tracking"));
  ASSERT_TRUE(t.call("start_cursor_tracking"));
  run_for(60ms);
  EXPECT_EQ(pointer->readers_since_reset().size(), 1u);

  ASSERT_TRUE(t.call("stop_cursor_tracking"));
  ASSERT_TRUE(t.call("start_cursor_tracking"));
  run_for(40ms);  // the old thread's round ends within one period
  pointer->reset();
  run_for(80ms);
  EXPECT_EQ(pointer->readers_since_reset().size(), 1u);
  ASSERT_TRUE(t.call("stop_cursor_tracking"));
  EXPECT_EQ(testing_support::outcome(t.call("stop_cursor_tracking")), "null") << "a stop when off is harmless";
}

TEST_F(CursorTracking, ClosingTheOverlayTurnsTrackingOff) {
  t.window("overlay");
  ASSERT_TRUE(t.call("start_cursor_tracking"));
  auto tracker = host::cursor::cursor_tracker(*t.app);
  ASSERT_TRUE(tracker && tracker->active());
  t.app->close_window("overlay");
  ASSERT_TRUE(t.eventually([&] { return !t.app->has_window("overlay"); }));
  EXPECT_FALSE(tracker->active());
}

}  // namespace

// A pointer whose read waits until it is let go (at most two seconds).
class HeldPointer : public os::Pointer {
 public:
  std::optional<os::PointerPosition> position() override {
    std::unique_lock lock(mutex);
    reading = true;
    changed.notify_all();
    changed.wait_for(lock, 2s, [&] { return released; });
    return os::PointerPosition{1, 1};
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  bool wait_for_read() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return reading; });
  }
  std::mutex mutex;  // guards reading and released
  std::condition_variable changed;
  bool reading = false, released = false;
};

TEST(CursorTrackingTeardown, TheThreadEndsBeforeTheRuntimeItPostsThrough) {
  auto pointer = std::make_shared<HeldPointer>();
  os::use_pointer(pointer);
  {
    test::HostApp t;
    t.window("overlay");
    ASSERT_TRUE(t.call("start_cursor_tracking"));
    ASSERT_TRUE(pointer->wait_for_read());
    // The read comes back while the application's workers are being stopped:
    // a tracker still running then posts through a runtime that is gone.
    t.app->runtime().spawn([pointer] {
      std::this_thread::sleep_for(100ms);
      pointer->release();
      std::this_thread::sleep_for(200ms);
    });
    t.app.reset();
  }
  os::use_pointer(nullptr);
}
