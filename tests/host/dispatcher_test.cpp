#include "host/commands/dispatcher.h"

#include <gtest/gtest.h>

#include "framework/mock/mock_backend.h"
#include "host/manifest/app_config.h"

namespace {

struct HostApp {
  fw::App* handle = nullptr;
  std::unique_ptr<fw::App> app;
  fw::MockBackend* backend = nullptr;
  HostApp() {
    auto mock = std::make_unique<fw::MockBackend>();
    backend = mock.get();
    fw::AppBuilder builder;
    builder.invoke_handler(host::make_dispatcher(&handle));
    auto built = builder.build(host::build_app_config(), std::move(mock));
    if (!built) throw std::runtime_error(built.error());
    app = std::move(built.value());
    handle = app.get();
  }
};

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
