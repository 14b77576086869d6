#include "framework/runtime/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/mock/mock_backend.h"

namespace {

using namespace std::chrono_literals;

TEST(Runtime, TimersFireInDueOrderAndCancelledOnesNever) {
  fw::MockBackend main;
  fw::Runtime runtime(main);
  std::mutex mutex;
  std::vector<int> fired;
  std::latch done(2);
  auto record = [&](int n) {
    std::lock_guard lock(mutex);
    fired.push_back(n);
    done.count_down();
  };
  runtime.after(60ms, [&] { record(2); });
  auto cancelled = runtime.after(30ms, [&] { record(99); });
  runtime.after(10ms, [&] { record(1); });
  EXPECT_TRUE(runtime.cancel(cancelled));
  done.wait();
  std::this_thread::sleep_for(40ms);
  std::lock_guard lock(mutex);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST(Runtime, BlockingWorkDoesNotStarveWorkers) {
  fw::MockBackend main;
  fw::Runtime runtime(main);
  std::atomic<bool> release{false};
  for (int i = 0; i < 8; ++i)
    runtime.spawn_blocking([&] {
      while (!release) std::this_thread::sleep_for(1ms);
    });
  std::latch done(1);
  runtime.spawn([&] { done.count_down(); });
  done.wait();  // would hang if the blocked tasks held the worker pool
  release = true;
}

TEST(Runtime, PostMainRunsOnTheMainThread) {
  fw::MockBackend main;
  fw::Runtime runtime(main);
  std::atomic<bool> on_main{false};
  runtime.spawn([&] { runtime.post_main([&] { on_main = main.is_main_thread(); }); });
  for (int i = 0; i < 100 && !on_main; ++i) main.drain(10ms);
  EXPECT_TRUE(on_main);
}

// A stream that posts to the main queue every few milliseconds, as a running
// microphone does, never leaves it quiet: a bounded run still comes back.
TEST(MockMainQueue, ABoundedRunReturnsWhileTasksKeepComing) {
  fw::MockBackend main;
  std::atomic<bool> stop{false};
  std::atomic<int> ran{0};
  std::thread stream([&] {
    while (!stop) {
      main.post([&] { ++ran; });
      std::this_thread::sleep_for(2ms);
    }
  });
  const auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) main.run_for(20ms);
  const auto took = std::chrono::steady_clock::now() - began;
  stop = true;
  stream.join();
  EXPECT_GT(ran.load(), 0);
  EXPECT_LT(took, 5s) << "a run of 20 ms waited for a quiet moment that never came";
}

}  // namespace
