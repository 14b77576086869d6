#include "host/manifest/app_config.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "framework/assets/asset_store.h"
#include "host/manifest/content_policy.h"
#include "host/manifest/embedded_assets.h"

namespace {

TEST(AppConfig, PackageAndMainWindow) {
  auto config = host::build_app_config();
  EXPECT_EQ(config.package.product_name, "Tolvek");
  EXPECT_EQ(config.package.version, "0.3.33");
  EXPECT_EQ(config.package.identifier, "com.stavrel.tolvek-desktop-app");
  EXPECT_EQ(config.package.package_name, "tolvek-desktop-app");
  EXPECT_EQ(config.package.description, "Tolvek - Voice Recording & Transcription App");

  ASSERT_EQ(config.windows.size(), 1u);
  const auto& main = config.windows[0];
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "Tolvek");
  EXPECT_EQ(main.width, 1186);
  EXPECT_EQ(main.height, 800);
  EXPECT_EQ(main.min_width, 1186);
  EXPECT_EQ(main.min_height, 800);
  EXPECT_TRUE(main.custom_title_bar);
  EXPECT_TRUE(main.resizable && main.visible && main.focus && main.decorations && main.drag_drop);
  EXPECT_FALSE(main.fullscreen || main.maximized || main.transparent || main.always_on_top ||
               main.visible_on_all_workspaces || main.skip_taskbar || main.center);
  EXPECT_FALSE(main.x || main.y);
}

TEST(AppConfig, PluginSettings) {
  auto config = host::build_app_config();
  EXPECT_EQ(config.plugins["deep-link"]["desktop"]["schemes"], base::Json::array({"tolvek"}));
  EXPECT_EQ(config.plugins["sql"]["preload"], base::Json::array({"sqlite:tolvek.db"}));
  const auto& endpoints = config.plugins["updater"]["endpoints"];
  ASSERT_EQ(endpoints.size(), 1u);
  EXPECT_NE(endpoints[0].get<std::string>().find("latest-{{target}}-{{arch}}.json"), std::string::npos);
  EXPECT_TRUE(config.plugins["updater"].contains("pubkey"));
}

TEST(AppConfig, PagesComeFromTheAppSchemeUnderAStrictPolicy) {
  auto config = host::build_app_config();
  EXPECT_EQ(config.asset_scheme, "app");
  EXPECT_NE(config.asset_scheme, "tolvek");  // the deep-link scheme
  ASSERT_NE(config.assets, nullptr);
  const auto& csp = config.content_security_policy;
  EXPECT_NE(csp.find("default-src 'self'"), std::string::npos);
  EXPECT_NE(csp.find("script-src 'self';"), std::string::npos);
  EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos);
  EXPECT_NE(csp.find("object-src 'none'"), std::string::npos);
  EXPECT_NE(csp.find("https://securetoken.googleapis.com"), std::string::npos);
  EXPECT_NE(csp.find("https://firestore.googleapis.com"), std::string::npos);
  EXPECT_FALSE(config.load_from_dev_url);
  // Images come from the service and its storage, not from any https address.
  auto images = csp.substr(csp.find("img-src"), csp.find(';', csp.find("img-src")) - csp.find("img-src"));
  EXPECT_NE(images.find("https://tolvek-recordings.s3.amazonaws.com"), std::string::npos) << images;
  EXPECT_EQ((images + " ").find(" https: "), std::string::npos) << images;
}

// The page's build writes down the origins it reaches (its service, speech and analytics
// settings); the policy lets it reach each of them.
TEST(AppConfig, ThePolicyLetsThePagesReachEveryOriginTheirBuildWroteDown) {
  auto file = fw::AssetStore(tolvek_embedded_assets()).get(host::kContentOriginsAsset);
  ASSERT_TRUE(file) << "the web build wrote no content-origins.json";
  auto origins = base::Json::parse(std::string(file->begin(), file->end()));
  auto csp = host::build_app_config().content_security_policy + ";";
  for (const auto& [key, directive] : {std::pair{"connect", "connect-src "}, std::pair{"images", "img-src "}}) {
    auto start = csp.find(directive);
    auto sources = csp.substr(start, csp.find(';', start) - start) + " ";
    ASSERT_FALSE(origins[key].empty()) << key;
    for (const auto& origin : origins[key]) {
      EXPECT_NE(sources.find(" " + origin.get<std::string>() + " "), std::string::npos) << origin << " in " << sources;
    }
  }
}

}  // namespace
