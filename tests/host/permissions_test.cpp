#include "host/manifest/permissions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/local_http_server.h"
#include "framework/scope/url_scope.h"
#include "host_app.h"
#include "temp_home.h"

namespace {

using base::Json;
using testing_support::outcome;

constexpr const char* kApp = "app://localhost/index.html";
constexpr const char* kDev = "http://localhost:1420/index.html";
constexpr const char* kEvil = "https://evil.example/index.html";
constexpr const char* kNearDev = "http://localhost:1421/index.html";

struct Admission {
  const char* window;
  const char* origin;
  const char* command;
  std::string expected;  // the dumped reply, or "!" and the refusal
};

TEST(Permissions, WindowOriginAndCommandDecideAdmission) {
  testing_support::HostApp t;
  const std::string not_allowed = "!Command plugin:app|version not allowed by ACL";
  const std::vector<Admission> table = {
      // Plugin commands: the three windows, from the app's pages or the development server.
      {"main", kApp, "plugin:app|version", R"("0.3.33")"},
      {"notification", kApp, "plugin:app|version", R"("0.3.33")"},
      {"overlay", kApp, "plugin:app|version", R"("0.3.33")"},
      {"main", kDev, "plugin:app|version", R"("0.3.33")"},
      {"overlay", kDev, "plugin:app|version", R"("0.3.33")"},
      {"popup", kApp, "plugin:app|version", not_allowed},
      {"auto_record_popup", kApp, "plugin:app|version", not_allowed},
      {"settings", kApp, "plugin:app|version", not_allowed},
      {"main", kEvil, "plugin:app|version", not_allowed},
      {"main", kNearDev, "plugin:app|version", not_allowed},
      {"main", "app://elsewhere/index.html", "plugin:app|version", not_allowed},
      // Commands outside the granted list, from every window.
      {"main", kApp, "plugin:process|exit", "!Command plugin:process|exit not allowed by ACL"},
      {"main", kApp, "plugin:shell|execute", "!Command plugin:shell|execute not allowed by ACL"},
      {"main", kApp, "plugin:fs|seek", "!Command plugin:fs|seek not allowed by ACL"},
      {"main", kApp, "plugin:window|unminimize", "!Command plugin:window|unminimize not allowed by ACL"},
      // Granted, but not built on this system: the name is unknown to the plugins.
      {"main", kApp, "plugin:menu|new", "!Command plugin:menu|new not found"},
      // Application commands: every window, only from the app's own pages (and the development server).
      {"main", kApp, "get_platform_info", ""},
      {"popup", kApp, "get_platform_info", ""},
      {"auto_record_popup", kApp, "get_platform_info", ""},
      {"main", kDev, "get_platform_info", ""},
      {"main", kEvil, "get_platform_info", "!Command get_platform_info not allowed from origin https://evil.example"},
      {"popup", kApp, "no_such_command", "!Command no_such_command not found"},
  };
  for (const auto& row : table) {
    t.window(row.window, row.origin);
    auto result = outcome(t.call_in(row.window, row.command));
    if (row.expected.empty())
      EXPECT_EQ(result.rfind(R"({"name":"linux")", 0), 0u) << row.window << " " << row.origin << " " << row.command;
    else
      EXPECT_EQ(result, row.expected) << row.window << " " << row.origin << " " << row.command;
  }
}

TEST(Permissions, ReleaseBuildsAdmitNeitherTheDevelopmentServerNorLocalhost) {
  host::ScopeFolders folders{"/tmp", "/home/u/.local/share/app", "/home/u/Downloads", "/home/u/Desktop"};
  auto dev = *fw::parse_origin(kDev);
  auto debug = host::build_acl(folders, false), release = host::build_acl(folders, true);
  EXPECT_TRUE(debug.admit("main", false, dev, "plugin:http|fetch"));
  auto refused = release.admit("main", false, dev, "plugin:http|fetch");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Command plugin:http|fetch not allowed by ACL");
  EXPECT_TRUE(release.admit("main", true, fw::Origin{"app", "localhost", -1}, "plugin:http|fetch"));

  auto allows = [](const fw::Acl& acl, const std::string& url) {
    auto scopes = acl.admit("main", true, fw::Origin{"app", "localhost", -1}, "plugin:http|fetch");
    return fw::UrlScope(scopes->allow).allows(*fw::parse_url(url));
  };
  for (const char* local : {"http://localhost:8787/api/v1/me", "http://localhost:8000/x"}) {
    EXPECT_TRUE(allows(debug, local)) << local;
    EXPECT_FALSE(allows(release, local)) << local;
  }
  for (const auto* acl : {&debug, &release}) {
    EXPECT_TRUE(allows(*acl, "https://tolvek-recordings.s3.us-east-1.amazonaws.com/rec/1.wav?X-Amz-Signature=a"));
    EXPECT_TRUE(allows(*acl, "https://s3.us-east-1.amazonaws.com/tolvek-recordings/rec/1.wav"));
    EXPECT_TRUE(allows(*acl, "https://app.tolvek.example/x"));
    EXPECT_FALSE(allows(*acl, "https://unrelated.example/"));
    EXPECT_FALSE(allows(*acl, "http://app.tolvek.example/x"));  // the service only over HTTPS
  }
  EXPECT_TRUE(allows(release, "https://tolvek-recordings.s3.amazonaws.com/rec/1.wav"));
  // Release builds name the service's own hosts only: no tunnel, no other
  // bucket, which anyone can own.
  for (const char* anyones :
       {"https://abc.ngrok-free.app/api", "https://abc.ngrok.io/api", "https://abc.trycloudflare.com/api",
        "https://bucket.s3.us-east-1.amazonaws.com/x", "https://s3.us-east-1.amazonaws.com/bucket/x",
        "https://s3.us-east-1.amazonaws.com/tolvek-recordings-evil/x"}) {
    EXPECT_TRUE(allows(debug, anyones)) << anyones;
    EXPECT_FALSE(allows(release, anyones)) << anyones;
  }
  // Nor a bucket whose name, with its dots, spells the service's bucket and a region.
  for (const char* dotted : {"https://tolvek-recordings.s3.evil.s3.amazonaws.com/x",
                             "https://s3.evil.s3.amazonaws.com/tolvek-recordings/x"}) {
    EXPECT_FALSE(allows(release, dotted)) << dotted;
  }
}

TEST(Permissions, FileScopeAdmitsTheAppsFoldersAndTheDevice) {
  testing_support::HostApp t;
  const auto& home = *t.home;
  std::filesystem::create_directories(home.downloads());
  std::filesystem::create_directories(home.dir / "outside");
  std::filesystem::create_directories(home.app_data());
  std::filesystem::create_directory_symlink(home.dir / "outside", home.app_data() + "/escape");
  auto fs = [&](const std::string& command, const base::Json& args, const char* window = "main") {
    return outcome(t.call_in(window, "plugin:fs|" + command, args));
  };
  struct Row {
    std::string command;
    base::Json args;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"mkdir", {{"path", "local_recordings"}, {"baseDir", "AppData"}, {"recursive", true}}, "null"},
      {"write_text_file", {{"path", home.app_data() + "/local_recordings/a.wav"}, {"data", "RIFF"}}, "null"},
      {"exists", {{"path", home.app_data()}}, "true"},
      {"exists", {{"path", home.temp()}}, "true"},
      {"write_text_file", {{"path", home.temp() + "/export.txt"}, {"data", "x"}}, "null"},
      {"write_text_file",
       {{"path", home.temp() + "/deeper/export.txt"}, {"data", "x"}},
       "!forbidden path: " + home.temp() + "/deeper/export.txt"},
      {"write_text_file",
       {{"path", home.downloads() + "/a.txt"}, {"data", "x"}},
       "!forbidden path: " + home.downloads() + "/a.txt"},
      {"write_text_file",
       {{"path", "a.txt"}, {"baseDir", "Desktop"}, {"data", "x"}},
       "!forbidden path: " + home.desktop() + "/a.txt"},
      {"write_text_file",
       {{"path", home.app_data() + "/escape/x.txt"}, {"data", "x"}},
       "!forbidden path: " + home.app_data() + "/escape/x.txt"},
      {"read_text_file",
       {{"path", home.app_data() + "/../../../outside/x"}},
       "!forbidden path: " + home.app_data() + "/../../../outside/x"},
      // The recording device's volume in any letter case, as drive detection finds it; other
      // paths keep their case.
      {"exists", {{"path", "/Volumes/TOLVEK/RECORD/20240101.wav"}}, "false"},
      {"exists", {{"path", "/Volumes/Tolvek/RECORD/20240101.wav"}}, "false"},
      {"exists", {{"path", "/media/ann/TOLVEK/RECORD/a.wav"}}, "false"},
      {"exists", {{"path", "/run/media/ann/TOLVEK"}}, "false"},
      {"exists", {{"path", "/run/media/ann/tolvek"}}, "false"},
      {"exists", {{"path", "/mnt/ToLvEk/RECORD/a.wav"}}, "false"},
      {"exists", {{"path", "/media/ann/Tolvek2/RECORD/a.wav"}}, "!forbidden path: /media/ann/Tolvek2/RECORD/a.wav"},
      {"exists", {{"path", "/Volumes/Tolvek/.Trashes/a.wav"}}, "!forbidden path: /Volumes/Tolvek/.Trashes/a.wav"},
      {"exists", {{"path", "/media/ann/OTHER/RECORD/a.wav"}}, "!forbidden path: /media/ann/OTHER/RECORD/a.wav"},
      {"exists", {{"path", "/Volumes/TOLVEK/.Trashes/a.wav"}}, "!forbidden path: /Volumes/TOLVEK/.Trashes/a.wav"},
      {"exists", {{"path", "D:/RECORD/a.wav"}}, "!forbidden path: D:/RECORD/a.wav"},
  };
  for (const auto& row : rows) EXPECT_EQ(fs(row.command, row.args), row.expected) << base::dump_json(row.args);
  EXPECT_EQ(home.dir.read("data/com.stavrel.tolvek-desktop-app/local_recordings/a.wav"), "RIFF");
}

TEST(Permissions, OpenerScopesForPathsAndUrls) {
  testing_support::HostApp t;
  const auto& home = *t.home;
  auto call = [&](const std::string& command, const std::string& key, const std::string& value) {
    return outcome(t.call_in("main", "plugin:opener|" + command, {{key, value}}));
  };
  const std::string on_desktop = home.desktop() + "/summary.pdf";
  testing_support::write_file(home.downloads() + "/a/recording.m4a", std::string("\0\0\0 ftypM4A ", 12));
  testing_support::write_file(home.temp() + "/export.zip", std::string("PK\x03\x04", 4));
  EXPECT_EQ(call("reveal_item_in_dir", "path", on_desktop), "null");
  EXPECT_EQ(call("open_path", "path", on_desktop), "!Not allowed to open path " + on_desktop);
  EXPECT_EQ(call("open_path", "path", home.downloads() + "/a/recording.m4a"), "null");
  EXPECT_EQ(call("open_path", "path", home.temp() + "/export.zip"), "null");
  EXPECT_EQ(call("open_path", "path", home.app_data() + "/tolvek.db"),
            "!Not allowed to open path " + home.app_data() + "/tolvek.db");
  EXPECT_EQ(call("reveal_item_in_dir", "path", home.app_data() + "/local_recordings/a.wav"), "null");
  EXPECT_EQ(call("reveal_item_in_dir", "path", "/etc/passwd"), "!Not allowed to open path /etc/passwd");
  EXPECT_EQ(call("open_url", "url", "mailto:support@example.com"), "null");
  EXPECT_EQ(call("open_url", "url", "https://example.com/help"), "null");
  EXPECT_EQ(call("open_url", "url", "http://localhost:8787/auth/desktop/authorize?session=s1"), "null");
  EXPECT_EQ(call("open_url", "url", "file:///etc/passwd"), "!Not allowed to open url file:///etc/passwd");
  EXPECT_EQ(call("open_url", "url", "javascript:alert(1)"), "!Not allowed to open url javascript:alert(1)");
  // Files go to the handler as copies in the app's cache, under their own names.
  ASSERT_EQ(t.opened.size(), 5u);
  for (int i : {0, 1}) {
    EXPECT_NE(t.opened[i].find("/cache/"), std::string::npos) << t.opened[i];
    EXPECT_NE(t.opened[i].find("/opened/"), std::string::npos) << t.opened[i];
  }
  EXPECT_EQ(std::filesystem::path(t.opened[0]).filename(), "recording.m4a");
  EXPECT_EQ(std::filesystem::path(t.opened[1]).filename(), "export.zip");
  EXPECT_EQ(std::vector<std::string>(t.opened.begin() + 2, t.opened.end()),
            (std::vector<std::string>{"mailto:support@example.com", "https://example.com/help",
                                      "http://localhost:8787/auth/desktop/authorize?session=s1"}));
  EXPECT_EQ(t.revealed, (std::vector<std::string>{on_desktop, home.app_data() + "/local_recordings/a.wav"}));
}

TEST(Permissions, FetchReachesOnlyTheScopeAndOpensNothingElse) {
  testing_support::LocalHttpServer server([](const testing_support::ServedRequest&) {
    return testing_support::ServedResponse{200, {}, "{}"};
  });
  testing_support::HostApp t;
  const std::string port = std::to_string(server.port());
  auto fetch = [&](const std::string& url) -> std::string {
    auto rid = t.call_in("main", "plugin:http|fetch", {{"url", url}});
    if (!rid) return "!" + rid.error();
    auto head = t.call_in("main", "plugin:http|fetch_send", {{"rid", *rid}});
    return head ? std::to_string(head->at("status").get<int>()) : "!" + head.error();
  };
  for (const std::string url :
       {"http://127.0.0.1:" + port + "/api", "http://localhost:1@127.0.0.1:" + port + "/api",
        "http://x@localhost:" + port + "/api", "https://127.0.0.1:" + port + "/.tolvek.example/",
        "http://127.0.0.1:" + port + "/x.ngrok-free.app/"})
    EXPECT_EQ(fetch(url), "!url not allowed on the configured scope: " + fw::without_secrets(url));
  EXPECT_EQ(server.connections(), 0);
  EXPECT_EQ(fetch("http://localhost:" + port + "/api/v1/me"), "200");
}

TEST(Permissions, PopupRunsApplicationCommandsButNoPluginCommand) {
  testing_support::HostApp t;
  t.window("popup", "app://localhost/popup.html");
  auto platform = t.call_in("popup", "get_platform_info");
  ASSERT_TRUE(platform) << platform.error();
  EXPECT_EQ(platform->at("name"), "linux");
  for (const char* command : {"plugin:event|listen", "plugin:fs|exists", "plugin:http|fetch", "plugin:opener|open_url"})
    EXPECT_EQ(outcome(t.call_in("popup", command, {{"event", "x"}, {"path", "/tmp"}, {"url", "https://a.example"}})),
              std::string("!Command ") + command + " not allowed by ACL");
}

}  // namespace
