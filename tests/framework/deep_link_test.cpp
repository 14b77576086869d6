#include "framework/plugins/deep_link/deep_link_plugin.h"

#include <gtest/gtest.h>

#include "test_app.h"

namespace {

base::Json current_link(const std::vector<std::string>& args) {
  auto config = test::test_config();
  config.acl.capabilities[0].grants.push_back({"plugin:deep-link|get_current", std::nullopt});
  auto mock = std::make_unique<fw::MockBackend>();
  auto* backend = mock.get();
  fw::AppBuilder builder;
  builder.plugin(std::make_unique<fw::DeepLinkPlugin>(std::vector<std::string>{"tolvek"}, args));
  auto app = builder.build(std::move(config), std::move(mock));
  backend->set_page_uri("main", "app://localhost/index.html");
  auto reply = backend->send("main", backend->message("plugin:deep-link|get_current"));
  return reply ? reply.value() : base::Json("error: " + reply.error());
}

TEST(DeepLink, TheLinkTheAppStartedWithIsCurrent) {
  EXPECT_EQ(current_link({"tolvek", "tolvek://auth?token=t&uid=u"}),
            base::Json::array({"tolvek://auth?token=t&uid=u"}));
  EXPECT_EQ(current_link({"tolvek"}), base::Json(nullptr));
  EXPECT_EQ(current_link({"tolvek", "https://example.com"}), base::Json(nullptr));
  EXPECT_EQ(current_link({"tolvek", "TOLVEK://auth"}), base::Json(nullptr));
  EXPECT_EQ(current_link({"tolvek", "--flag", "tolvek://auth"}), base::Json(nullptr));
}

}  // namespace
