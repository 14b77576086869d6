#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "framework/plugins/path/posix_path.h"
#include "framework/scope/path_scope.h"
#include "framework/scope/url_scope.h"

namespace {

using testing_support::TempDir;

struct PatternCase {
  const char* pattern;
  const char* path;
  bool matches;
};

class PathPatterns : public testing::TestWithParam<PatternCase> {};

TEST_P(PathPatterns, MatchAsWritten) {
  const auto& c = GetParam();
  fw::PathScope scope;
  scope.add(c.pattern);
  // Paths that do not exist resolve to themselves, so both forms are the path.
  EXPECT_EQ(scope.allows(fw::CheckedPath{c.path, c.path}), c.matches) << c.pattern << " vs " << c.path;
}

TEST(PathScopeEntries, AnEntryMayMatchLettersInAnyCase) {
  fw::PathScope scope(
      {base::Json{{"path", "/media/*/TOLVEK/**/*"}, {"ignoreCase", true}}, base::Json{{"path", "/data/Kept/*"}}});
  auto allows = [&](const char* path) { return scope.allows(fw::CheckedPath{path, path}); };
  EXPECT_TRUE(allows("/media/ann/Tolvek/RECORD/a.wav"));
  EXPECT_TRUE(allows("/media/ann/tolvek/record/A.WAV"));
  EXPECT_FALSE(allows("/media/ann/Tolvek2/RECORD/a.wav"));
  EXPECT_FALSE(allows("/media/ann/Tolvek/.hidden"));
  EXPECT_FALSE(allows("/data/kept/a"));
  EXPECT_TRUE(allows("/data/Kept/a"));
}

INSTANTIATE_TEST_SUITE_P(Table, PathPatterns,
                         testing::Values(
                             // "*" stays inside one component, "**" spans whole components.
                             PatternCase{"/tmp/*", "/tmp/a.txt", true}, PatternCase{"/tmp/*", "/tmp/a/b.txt", false},
                             PatternCase{"/tmp/*", "/tmp", false}, PatternCase{"/tmp", "/tmp", true},
                             PatternCase{"/tmp", "/tmp/a", false}, PatternCase{"/d/**/*", "/d/a", true},
                             PatternCase{"/d/**/*", "/d/a/b/c.wav", true}, PatternCase{"/d/**/*", "/d", false},
                             PatternCase{"/d/**", "/d/a/b", true}, PatternCase{"/d/**", "/dx/a", false},
                             PatternCase{"/media/*/TOLVEK/**/*", "/media/ann/TOLVEK/RECORD/1.wav", true},
                             PatternCase{"/media/*/TOLVEK/**/*", "/media/ann/OTHER/RECORD/1.wav", false},
                             // Letters keep their case: "Data" is another folder than "data".
                             PatternCase{"/Volumes/TOLVEK/**/*", "/Volumes/Tolvek/RECORD/a.wav", false},
                             PatternCase{"/Volumes/TOLVEK/**/*", "/volumes/tolvek/record/A.WAV", false},
                             PatternCase{"/Volumes/TOLVEK/**/*", "/Volumes/TOLVEK/record/A.WAV", true},
                             PatternCase{"/home/u/.local/share/com.app/*", "/home/u/.local/share/COM.APP/x.db", false},
                             // A leading dot must be written by the pattern, also under "**".
                             PatternCase{"/Volumes/TOLVEK/**/*", "/Volumes/TOLVEK/.hidden", false},
                             PatternCase{"/Volumes/TOLVEK/**/*", "/Volumes/TOLVEK/.trash/a.wav", false},
                             PatternCase{"/d/**", "/d/.git/config", false}, PatternCase{"/d/.*", "/d/.env", true},
                             PatternCase{"/home/u/.local/share/app/**", "/home/u/.local/share/app/x.db", true},
                             PatternCase{"/tmp/*", "/tmp/.secret", false},
                             // Patterns that are not absolute never match.
                             PatternCase{"D:/**/*", "/D:/x", false}, PatternCase{"D:/", "/D:", false},
                             PatternCase{"relative/*", "/relative/x", false}));

TEST(Paths, NormalisedOrRefused) {
  EXPECT_EQ(fw::normalize_absolute("/a//b/./c/"), "/a/b/c");
  EXPECT_EQ(fw::normalize_absolute("/"), "/");
  using namespace std::string_literals;
  for (const auto& bad : {""s, "a/b"s, "./a"s, "/a/../b"s, "/a/.."s, "/.."s, "/a\0b"s})
    EXPECT_FALSE(fw::normalize_absolute(bad)) << bad;
}

TEST(Paths, LinksAreFollowedBeforeTheCheck) {
  TempDir dir;
  dir.write("scope/inside.txt", "in");
  dir.write("outside/secret.txt", "out");
  namespace fs = std::filesystem;
  fs::create_directory_symlink(dir / "outside", dir / "scope/way-out");
  fs::create_symlink(dir / "outside/new.txt", dir / "scope/dangling");  // target does not exist yet
  fs::create_symlink(dir / "scope/inside.txt", dir / "outside/way-in");
  fs::create_symlink(dir / "scope/loop-b", dir / "scope/loop-a");
  fs::create_symlink(dir / "scope/loop-a", dir / "scope/loop-b");
  fs::create_directory_symlink(dir / "scope", dir / "alias");

  fw::PathScope scope;
  scope.add(dir / "scope/**");
  auto allows = [&](const std::string& path) {
    auto checked = fw::check_path(path);
    return checked && scope.allows(*checked);
  };
  EXPECT_TRUE(allows(dir / "scope/inside.txt"));
  EXPECT_TRUE(allows(dir / "scope/not-yet/created.txt"));
  EXPECT_FALSE(allows(dir / "scope/way-out/secret.txt"));  // a link inside leads out
  EXPECT_FALSE(allows(dir / "scope/dangling"));            // writing it would create the outside target
  EXPECT_FALSE(allows(dir / "outside/way-in"));            // acting on a link outside the scope
  EXPECT_FALSE(allows(dir / "scope/loop-a"));
  EXPECT_FALSE(fw::check_path(dir / "scope/loop-a"));

  // A scope whose folder is reached through a link still covers what is below it.
  fw::PathScope through_link;
  through_link.add(dir / "alias/**");
  auto real = fw::check_path(dir / "scope/inside.txt");
  ASSERT_TRUE(real);
  EXPECT_TRUE(through_link.allows(*real));
}

struct UrlCase {
  const char* pattern;
  const char* url;
  bool matches;
};

class UrlPatterns : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlPatterns, MatchOnParsedParts) {
  const auto& c = GetParam();
  fw::UrlScope scope;
  scope.add(c.pattern);
  auto url = fw::parse_url(c.url);
  EXPECT_EQ(url && scope.allows(*url), c.matches) << c.pattern << " vs " << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlPatterns,
    testing::Values(UrlCase{"http://localhost:*", "http://localhost:8787/api/v1/me?x=1#f", true},
                    UrlCase{"http://localhost:*", "http://localhost/", true},
                    UrlCase{"http://localhost:*", "http://LOCALHOST:1/", true},
                    UrlCase{"http://localhost:*", "https://localhost:8787/", false},
                    // User info is never admitted; the host is what follows it.
                    UrlCase{"http://localhost:*", "http://localhost:1@other.host/", false},
                    UrlCase{"http://localhost:*", "http://evil.example@localhost:1/", false},
                    UrlCase{"http://localhost:*", "http://localhost.evil.example:1/", false},
                    UrlCase{"http://localhost:8000/*", "http://localhost:8000/a/b", true},
                    UrlCase{"http://localhost:8000/*", "http://localhost:8001/a", false},
                    UrlCase{"http://localhost:8000/*", "http://localhost/a", false},
                    UrlCase{"https://api.example.com/*", "https://api.example.com/v1/x", true},
                    UrlCase{"https://api.example.com/*", "https://api.example.com:443/v1/x", true},
                    UrlCase{"https://api.example.com/*", "https://api.example.com:8443/v1/x", false},
                    UrlCase{"https://api.example.com/*", "https://api.example.com.evil.example/v1", false},
                    // A suffix in the path is not a subdomain.
                    UrlCase{"https://*.example.com/*", "https://evil.example/x.example.com/", false},
                    // A star in a host stands for one label: a bucket named "tolvek.s3.evil" is
                    // "tolvek.s3.evil.s3.amazonaws.com", and not the service's own.
                    UrlCase{"https://*.example.com/*", "https://a.b.example.com/x", false},
                    UrlCase{"https://*.example.com/*", "https://a.example.com/x", true},
                    UrlCase{"https://bucket.s3.*.amazonaws.com/*", "https://bucket.s3.evil.s3.amazonaws.com/x", false},
                    UrlCase{"https://s3.*.amazonaws.com/bucket/*", "https://s3.evil.s3.amazonaws.com/bucket/x", false},
                    UrlCase{"https://s3-*.amazonaws.com/*", "https://s3-eu-west-1.amazonaws.com/x", true},
                    UrlCase{"https://*.example.com/*", "https://example.com/x", false},
                    UrlCase{"https://*.s3.*.amazonaws.com/*", "https://bucket.s3.eu-west-1.amazonaws.com/key?X-Sig=1",
                            true},
                    UrlCase{"https://s3.*.amazonaws.com/*", "https://s3.eu-west-1.amazonaws.com/bucket/key", true},
                    UrlCase{"https://s3.*.amazonaws.com/*", "https://s3.evil.example/amazonaws.com/", false},
                    // Dot segments are resolved before the path is matched.
                    UrlCase{"https://h.example/public/*", "https://h.example/public/../private", false},
                    UrlCase{"https://h.example/public/*", "https://h.example/public/./a", true},
                    UrlCase{"mailto:*", "mailto:someone@example.com", true}, UrlCase{"tel:*", "tel:+123", true},
                    UrlCase{"http://*", "http://anything.example/x", true},
                    UrlCase{"https://*", "file:///etc/passwd", false},
                    UrlCase{"http://*", "javascript:alert(1)", false}, UrlCase{"http://*", "not a url", false}));

TEST(PosixPath, AnswersAsThePagesPathLibrary) {
  namespace pp = fw::posix_path;
  EXPECT_EQ(pp::normalize("/a//b/../c/./d/"), "/a/c/d/");
  EXPECT_EQ(pp::normalize("../a/../../b"), "../../b");
  EXPECT_EQ(pp::normalize(""), ".");
  EXPECT_EQ(pp::join({"/data", "", "rec/", "../x.wav"}), "/data/x.wav");
  EXPECT_EQ(pp::join({}), ".");
  EXPECT_EQ(pp::resolve({"a", "/b", "c"}, "/cwd"), "/b/c");
  EXPECT_EQ(pp::resolve({"a/"}, "/cwd"), "/cwd/a");
  EXPECT_EQ(pp::dirname("/a/b/"), "/a");
  EXPECT_EQ(pp::dirname("a"), ".");
  EXPECT_EQ(pp::dirname("/"), "/");
  EXPECT_EQ(pp::basename("/a/b.wav"), "b.wav");
  EXPECT_EQ(pp::basename("/a/b.wav", ".wav"), "b");
  EXPECT_EQ(pp::basename("/a/b/"), "b");
  EXPECT_EQ(pp::extname("/a/b.tar.gz"), ".gz");
  EXPECT_EQ(pp::extname("/a/.bashrc"), "");
  EXPECT_EQ(pp::extname("a."), ".");
  EXPECT_TRUE(pp::is_absolute("/x"));
  EXPECT_FALSE(pp::is_absolute("x"));
}

// Texts and logs show addresses without what may carry a credential.
TEST(AddressesShown, LoseQueryFragmentAndUserInformation) {
  EXPECT_EQ(fw::without_secrets("tolvek://integration-callback?code=abc&state=s"), "tolvek://integration-callback");
  EXPECT_EQ(fw::without_secrets("tolvek://auth#token=x"), "tolvek://auth");
  EXPECT_EQ(fw::without_secrets("/path/plain"), "/path/plain");
  EXPECT_EQ(fw::without_secrets("https://user:pw@a.example/x?y"), "https://[redacted]@a.example/x");
  EXPECT_EQ(fw::without_secrets("http://localhost:1\\@127.0.0.1/ok"), "http://[redacted]@127.0.0.1/ok");
  EXPECT_EQ(fw::without_secrets("mailto:a@b.example"), "mailto:a@b.example");
  // Browsers take a web address's slashes as backslashes, or leave them out.
  EXPECT_EQ(fw::without_secrets(R"(https:\\user:secret@host\p)"), R"(https:\\[redacted]@host\p)");
  EXPECT_EQ(fw::without_secrets(R"(HTTPS:/\user:secret@host)"), R"(HTTPS:/\[redacted]@host)");
  EXPECT_EQ(fw::without_secrets("wss:user:secret@host/p"), "wss:[redacted]@host/p");
}

}  // namespace
