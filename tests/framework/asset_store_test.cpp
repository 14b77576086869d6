#include "framework/assets/asset_store.h"

#include <gtest/gtest.h>

const fw::AssetTable& test_embedded_assets();

namespace {

std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

struct ServeCase {
  const char* path;
  const char* key;
  const char* mime;
  bool logs_fallback;
};

class ServeTest : public testing::TestWithParam<ServeCase> {};

TEST_P(ServeTest, FindsTheRightFile) {
  fw::AssetStore store(test_embedded_assets());
  const auto& c = GetParam();
  testing::internal::CaptureStdout();
  auto response = store.serve(c.path);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(response) << response.error();
  EXPECT_EQ(response->key, c.key);
  EXPECT_EQ(response->mime, c.mime);
  EXPECT_EQ(out.find("not found; fallback to index.html") != std::string::npos, c.logs_fallback) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ServeTest,
    testing::Values(ServeCase{"", "/index.html", "text/html", false}, ServeCase{"/", "/index.html", "text/html", false},
                    ServeCase{"/index.html", "/index.html", "text/html", false},
                    ServeCase{"/app/settings", "/index.html", "text/html", true},
                    ServeCase{"/overlay", "/overlay.html", "text/html", false},
                    ServeCase{"/overlay/", "/overlay.html", "text/html", false},
                    ServeCase{"/fonts/Inter%2DBold.ttf", "/fonts/Inter-Bold.ttf", "font/ttf", false},
                    ServeCase{"/assets/index-AbC123.js", "/assets/index-AbC123.js", "text/javascript", false},
                    ServeCase{"/assets/index-x.css", "/assets/index-x.css", "text/css", false},
                    ServeCase{"/favicon.ico", "/favicon.ico", "image/x-icon", false},
                    ServeCase{"/noext", "/noext", "image/png", false},
                    ServeCase{"/missing.js", "/index.html", "text/html", true},
                    ServeCase{"/%ff%fe", "/index.html", "text/html", true}));

TEST(AssetStore, FallbackLineNamesTheRequestedAsset) {
  fw::AssetStore store(test_embedded_assets());
  testing::internal::CaptureStdout();
  (void)store.serve("/app/settings");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Asset `app/settings` not found; fallback to index.html\n");
}

TEST(AssetStore, ServesDecompressedBytes) {
  fw::AssetStore store(test_embedded_assets());
  auto page = store.serve("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(text(page->bytes), "<!doctype html><title>Tolvek</title><div id=\"root\"></div>");
  auto ico = store.get("/favicon.ico");
  auto webp = store.get("/favicon.webp");
  ASSERT_TRUE(ico && webp);
  EXPECT_EQ(*ico, *webp);
  EXPECT_FALSE(store.get("/nope"));
}

TEST(AssetStore, EmptyStoreReportsTheMissingAsset) {
  static const fw::AssetEntry none[] = {{"", 0, 0, 0}};
  fw::AssetTable empty{none, 0, nullptr};
  fw::AssetStore store(empty);
  testing::internal::CaptureStdout();
  auto response = store.serve("/app/x");
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(response);
  EXPECT_EQ(response.error(), "asset not found: app/x");
}

TEST(AssetStore, CorruptStreamCountsAsMissing) {
  static const unsigned char garbage[] = {0xff, 0xff, 0xff, 0xff};
  static const fw::AssetEntry entries[] = {{"/index.html", 0, sizeof garbage, 10}};
  fw::AssetTable table{entries, 1, garbage};
  fw::AssetStore store(table);
  EXPECT_FALSE(store.get("/index.html"));
}

TEST(PercentDecode, KeepsInvalidEscapesAndReplacesBadUtf8) {
  EXPECT_EQ(fw::percent_decode_lossy("a%20b"), "a b");
  EXPECT_EQ(fw::percent_decode_lossy("100%"), "100%");
  EXPECT_EQ(fw::percent_decode_lossy("%zz"), "%zz");
  EXPECT_EQ(fw::percent_decode_lossy("%C3%A9"), "\xC3\xA9");
  EXPECT_EQ(fw::percent_decode_lossy("%ff"), "\xEF\xBF\xBD");
}

}  // namespace
