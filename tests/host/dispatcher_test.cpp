#include "host/commands/dispatcher.h"

#include <gtest/gtest.h>

#include "host_app.h"

namespace {

using testing_support::HostApp;

TEST(Dispatcher, AnswersPlatformInfoWithItsKeysInOrder) {
  HostApp t;
  auto reply = t.backend->send("main", t.backend->message("get_platform_info"));
  ASSERT_TRUE(reply) << reply.error();
  auto version = reply->at("version").get<std::string>();
  EXPECT_EQ(fw::dump_json(reply.value()),
            R"({"name":"linux","version":")" + version + R"(","display_name":"Linux )" + version + R"("})");
}

TEST(Dispatcher, NamesAreExactAndCaseSensitive) {
  HostApp t;
  for (const char* name : {"GET_PLATFORM_INFO", "get_platform_info ", "get_platform", ""}) {
    auto reply = t.backend->send("main", t.backend->message(name));
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error(), std::string("Command ") + name + " not found");
  }
}

}  // namespace
