#include "framework/bridge/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(Base64, RefusesAnythingButTheStrictStandardForm) {
  struct Case {
    const char* text;
    const char* result;  // decoded text, or the error
  } cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"+/+/", "\xfb\xff\xbf"},
      {"Zg", "Invalid padding"},
      {"Zg=", "Invalid padding"},
      {"Zm9vY", "Invalid padding"},
      {"Zh==", "Invalid last symbol 104, offset 1."},
      {"Zm9=", "Invalid last symbol 57, offset 2."},
      {"Zm9v\n", "Invalid symbol 10, offset 4."},
      {"Zm9v\r\nZm9v", "Invalid symbol 13, offset 4."},
      {"Zm 9v", "Invalid symbol 32, offset 2."},
      {"Zm9v-_==", "Invalid symbol 45, offset 4."},
      {"=Zm9", "Invalid symbol 61, offset 0."},
      {"Z===", "Invalid symbol 61, offset 1."},
      {"Zg==Zg==", "Invalid symbol 61, offset 2."},
  };
  for (const auto& c : cases) {
    auto decoded = fw::base64::decode(c.text);
    EXPECT_EQ(decoded ? *decoded : decoded.error(), c.result) << c.text;
  }
}

TEST(Base64, RoundTripsEveryLength) {
  std::mt19937 random(7);
  std::string bytes;
  for (std::size_t size = 0; size < 200; ++size) {
    auto encoded = fw::base64::encode(bytes);
    auto decoded = fw::base64::decode(encoded);
    ASSERT_TRUE(decoded) << size << ": " << decoded.error();
    EXPECT_EQ(*decoded, bytes) << size;
    bytes.push_back(static_cast<char>(random()));
  }
  EXPECT_EQ(fw::base64::encode("hello"), "aGVsbG8=");
  for (const char* bad : {"aGVsbG8", "aGV=bG8=", "aGVs*G8=", "a===", "===="})
    EXPECT_FALSE(fw::base64::decode(bad)) << bad;
}

}  // namespace
