#include "framework/bridge/command_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "framework/mock/mock_backend.h"
#include "framework/runtime/runtime.h"

namespace {

using namespace std::chrono_literals;

TEST(CommandTable, BlockingEntriesAnswerWhileEveryWorkerIsBusy) {
  fw::MockBackend main;
  fw::Runtime runtime(main);
  std::atomic<bool> release{false};
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()) * 2; ++i)
    runtime.spawn([&] {
      while (!release) std::this_thread::sleep_for(1ms);
    });

  fw::CommandTable table;
  auto body = [](const fw::Invocation&) -> base::Result<fw::CommandTable::Body> {
    return fw::CommandTable::Body([]() -> base::Result<base::Json> { return base::Json("done"); });
  };
  table.add("transfer", fw::CommandKind::Blocking, body);

  fw::Invocation call;
  call.command = "transfer";
  call.args = base::Json::object();
  std::promise<base::Result<base::Json>> answer;
  auto reply = answer.get_future();
  ASSERT_TRUE(table.dispatch(
      call, [&](base::Result<base::Json> r) { answer.set_value(r); }, runtime));
  ASSERT_EQ(reply.wait_for(5s), std::future_status::ready);  // a worker-pool entry would wait for release
  EXPECT_EQ(reply.get().value(), "done");
  release = true;
}

}  // namespace
