#include "host/manifest/content_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One directive's sources, e.g. "connect-src 'self' https://a.example".
std::string directive(const std::string& policy, const std::string& name) {
  auto start = policy.find(name + " ");
  if (start == std::string::npos) return "";
  return policy.substr(start, policy.find(';', start) - start);
}

bool has_source(const std::string& sources, const std::string& source) {
  return (sources + " ").find(" " + source + " ") != std::string::npos;
}

// The domains a build names as its own (its service's, and those of its fixed origins);
// one of them a public suffix, as a build's setting might wrongly name.
const std::vector<std::string> kOwnDomains = {"tolvek.example", "googleusercontent.com", "gstatic.com",
                                              "identitytoolkit.googleapis.com", "github.io"};

TEST(ContentPolicy, TakesBareOriginsAndRefusesAnythingThatCouldAddPolicyText) {
  struct Case {
    const char* origin;
    bool debug_ok;
    bool release_ok;
  };
  const Case cases[] = {
      {"https://api.tolvek.example", true, true},
      {"wss://speech.example.net", true, true},
      {"https://eu.analytics.example:8443", true, true},
      {"https://*.googleusercontent.com", true, true},
      {"HTTPS://Api.Tolvek.Example", true, true},
      {"http://localhost:8787", true, false},
      {"ws://127.0.0.1:8787", true, false},
      {"https://api.tolvek.example/", false, false},
      {"https://api.tolvek.example/ingest", false, false},
      {"https://api.tolvek.example?x=1", false, false},
      {"https://api.tolvek.example#x", false, false},
      {"https://user@api.tolvek.example", false, false},
      {"https://api.tolvek.example; script-src 'unsafe-eval'", false, false},
      {"https://api.tolvek.example 'unsafe-inline'", false, false},
      {"https://api.tolvek.example\nscript-src *", false, false},
      {"'self'", false, false},
      {"\"https://api.tolvek.example\"", false, false},
      {"*", false, false},
      {"https://*", false, false},
      {"https://*.com", false, false},
      {"https://a.*.example.com", false, false},
      {"https://api.tolvek.example:*", false, false},
      {"https://api.tolvek.example:99999", false, false},
      {"https:", false, false},
      {"data:", false, false},
      {"javascript://alert(1)", false, false},
      {"ftp://files.example.com", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::check_origin(c.origin, false, kOwnDomains).ok(), c.debug_ok) << "debug: " << c.origin;
    EXPECT_EQ(host::check_origin(c.origin, true, kOwnDomains).ok(), c.release_ok) << "release: " << c.origin;
  }
}

// A wildcard stands for names of one owner: only under a domain the build names as its
// own, and even there never over a public suffix, where anyone registers a name, nor over
// a domain that holds such suffixes below it.
TEST(ContentPolicy, AWildcardStaysUnderADomainTheBuildNames) {
  struct Case {
    const char* origin;
    const char* refusal;  // null: accepted
  };
  const char* suffix = "public suffix";
  const char* not_own = "not under a domain this build names";
  const Case cases[] = {
      {"https://*.googleusercontent.com", nullptr},
      {"https://*.tolvek.example", nullptr},
      {"wss://*.api.tolvek.example", nullptr},
      {"https://*.TOLVEK.example", nullptr},
      {"https://*.x.identitytoolkit.googleapis.com", nullptr},
      {"https://*.github.io", suffix},
      {"https://*.co.uk", not_own},
      {"https://*.CO.UK", not_own},
      {"https://*.amazonaws.com", not_own},
      // Shared hosting where anyone may hold a name, listed as a public suffix or not.
      {"https://*.s3.amazonaws.com", not_own},
      {"https://*.s3.us-east-1.amazonaws.com", not_own},
      {"https://*.storage.googleapis.com", not_own},
      {"https://*.googleapis.com", not_own},
      {"https://*.blob.core.windows.net", not_own},
      {"https://*.ngrok-free.app", not_own},
      {"https://*.example.com", not_own},
      {"https://*.eviltolvek.example", not_own},
  };
  for (const auto& c : cases) {
    for (bool release : {false, true}) {
      auto checked = host::check_origin(c.origin, release, kOwnDomains);
      EXPECT_EQ(checked.ok(), c.refusal == nullptr) << c.origin << (release ? " (release)" : "");
      if (c.refusal && !checked.ok()) EXPECT_NE(checked.error().find(c.refusal), std::string::npos) << checked.error();
    }
  }
  EXPECT_FALSE(host::check_origin("https://*.tolvek.example", true, {}).ok()) << "a build that names no domain";
}

TEST(ContentPolicy, OneBadEntryRefusesTheWholeFile) {
  const char* refused[] = {
      "not json",
      "[]",
      R"({"connect": ["https://a.example"]})",
      R"({"connect": "https://a.example", "images": []})",
      R"({"connect": [42], "images": []})",
      R"({"connect": ["https://a.example"], "images": ["https://b.example; frame-src *"]})",
  };
  for (const char* text : refused) {
    auto parsed = host::parse_content_origins(text, false, kOwnDomains);
    EXPECT_FALSE(parsed.ok()) << text;
  }
  auto parsed = host::parse_content_origins(
      R"({"connect": ["https://a.example", "http://localhost:8787"], "images": ["https://b.example"]})", false,
      kOwnDomains);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->connect, (std::vector<std::string>{"https://a.example", "http://localhost:8787"}));
  EXPECT_EQ(parsed->images, std::vector<std::string>{"https://b.example"});
  EXPECT_FALSE(host::parse_content_origins(
                   R"({"connect": ["https://a.example", "http://localhost:8787"], "images": []})", true, kOwnDomains)
                   .ok());
}

TEST(ContentPolicy, ThePagesReachTheFilesOriginsAndLocalServicesOnlyOutsideRelease) {
  const std::string file = R"({
    "connect": ["https://api.tolvek.example", "wss://speech.example.net", "https://eu.analytics.example",
                "https://api.tolvek.example"],
    "images": ["https://api.tolvek.example", "https://*.googleusercontent.com"]
  })";
  for (bool release : {false, true}) {
    auto policy = host::content_security_policy(host::page_origins(file, {}, release, kOwnDomains), release);
    auto connect = directive(policy, "connect-src");
    auto images = directive(policy, "img-src");
    for (const char* origin :
         {"'self'", "https://api.tolvek.example", "wss://speech.example.net", "https://eu.analytics.example"}) {
      EXPECT_TRUE(has_source(connect, origin)) << connect;
    }
    EXPECT_EQ(connect.find("https://api.tolvek.example"), connect.rfind("https://api.tolvek.example")) << connect;
    EXPECT_TRUE(has_source(images, "https://*.googleusercontent.com")) << images;
    EXPECT_EQ(has_source(connect, "http://localhost:*"), !release) << connect;
    EXPECT_EQ(has_source(images, "http://localhost:*"), !release) << images;
    EXPECT_NE(policy.find("default-src 'self'; script-src 'self';"), std::string::npos);
    EXPECT_NE(policy.find("object-src 'none'"), std::string::npos);
    EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos);
  }
}

// The file a release build of the interface writes (its test holds the fixture equal to
// it): a release host takes it, and without it falls back to origins that hold all of it.
TEST(ContentPolicy, AReleaseBuildsFileIsTakenAndTheFallbackHoldsAllOfIt) {
  std::ifstream in(std::string(TOLVEK_TEST_FIXTURES) + "/release-content-origins.json");
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(file.empty());
  testing::internal::CaptureStderr();
  auto taken = host::page_origins(file, {}, true, kOwnDomains);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_FALSE(taken.connect.empty());

  // The services the fixture's build was made for, as the host's settings name them.
  auto builtin = host::builtin_content_origins({"https://api.tolvek.example", "wss://speech.example.net/v1/listen",
                                                "https://eu.analytics.example/ingest",
                                                "https://tolvek-recordings.s3.amazonaws.com"});
  auto holds = [](const std::vector<std::string>& list, const std::string& origin) {
    return std::find(list.begin(), list.end(), origin) != list.end();
  };
  for (const auto& origin : taken.connect) EXPECT_TRUE(holds(builtin.connect, origin)) << origin;
  for (const auto& origin : taken.images) EXPECT_TRUE(holds(builtin.images, origin)) << origin;
  for (const auto* list : {&builtin.connect, &builtin.images}) {
    for (const auto& origin : *list)
      EXPECT_TRUE(host::check_origin(origin, true, host::named_domains(builtin)).ok()) << origin;
  }
}

TEST(ContentPolicy, AMissingOrRefusedFileFallsBackToTheBuiltInOriginsAndSaysSo) {
  const host::ContentOrigins builtin{{"https://api.tolvek.example"}, {"https://api.tolvek.example"}};
  struct Case {
    std::optional<std::string> file;
    const char* said;
  };
  const Case cases[] = {
      {std::nullopt, "missing"},
      {R"({"connect": ["https://evil.example'; script-src *"], "images": []})", "refused"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    auto origins = host::page_origins(c.file, builtin, true, kOwnDomains);
    auto log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(origins.connect, builtin.connect);
    EXPECT_EQ(origins.images, builtin.images);
    EXPECT_NE(log.find("content-origins.json"), std::string::npos) << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    EXPECT_NE(log.find("using the built-in content security policy"), std::string::npos) << log;
  }
}

}  // namespace
