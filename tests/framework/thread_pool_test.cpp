#include "framework/runtime/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Threads start as work needs them, up to the limit, and tasks that wait on
// each other still all run at once.
TEST(ThreadPool, StartsThreadsOnlyForWorkUpToItsLimit) {
  fw::ThreadPool pool("test-pool", 4);
  EXPECT_EQ(pool.size(), 0u);

  std::latch first(1);
  pool.submit([&] { first.count_down(); });
  first.wait();
  std::this_thread::sleep_for(20ms);  // the thread goes back to waiting
  std::latch second(1);
  pool.submit([&] { second.count_down(); });
  second.wait();
  EXPECT_EQ(pool.size(), 1u) << "an idle thread takes the next task";

  // Four tasks that each wait for all four: they finish only if four threads run them.
  std::latch together(4);
  std::latch finished(4);
  for (int i = 0; i < 4; ++i)
    pool.submit([&] {
      together.arrive_and_wait();
      finished.count_down();
    });
  finished.wait();
  EXPECT_EQ(pool.size(), 4u);

  // Beyond the limit, tasks queue rather than start threads.
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) pool.submit([&] { ++ran; });
  while (ran < 20) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(pool.size(), 4u);
}

TEST(ThreadPool, FinishesQueuedTasksAndTheirFollowUpsBeforeItGoes) {
  std::atomic<int> ran{0};
  {
    fw::ThreadPool pool("test-pool", 2);
    for (int i = 0; i < 50; ++i)
      pool.submit([&] {
        std::this_thread::sleep_for(1ms);
        pool.submit([&] { ++ran; });  // work that schedules more while the pool winds down
        ++ran;
      });
  }
  EXPECT_EQ(ran, 100);
}

}  // namespace
