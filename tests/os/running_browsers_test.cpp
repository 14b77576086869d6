// Which browsers run and which of their profiles are open, from /proc and the
// browsers' own settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "os/linux/browser_sessions/running_browsers.h"
#include "tests/os/process_table.h"

namespace {

namespace bs = os::browser_sessions;
using test::ProcessTable;

using Dirs = std::vector<std::string>;
using Strings = std::vector<std::string>;

TEST(RunningBrowsers, EachRunningInstancesProfileFromItsCommandLineOrTheDefault) {
  ProcessTable proc;
  auto& dir = proc.dir;
  proc.process(101, "chromium", {"/usr/lib/chromium/chromium", "--user-data-dir=/tmp/private", "https://x"});
  proc.process(102, "chromium", {"/usr/lib/chromium/chromium", "--type=renderer", "--user-data-dir=/tmp/other"});
  proc.process(103, "chrome", {"/opt/google/chrome/chrome"});
  proc.process(108, "chromium", {"/usr/lib/chromium/chromium --type=zygote --user-data-dir=/tmp/zygote"});
  proc.process(104, "chromium", {"/usr/lib/chromium/chromium", "--user-data-dir", "/tmp/private"});
  proc.process(105, "firefox-esr", {"/usr/lib/firefox-esr/firefox-esr"});
  proc.process(106, "firefox", {"firefox", "-profile", "/tmp/ff-test"});
  proc.process(107, "bash", {"bash"});
  dir.write("proc/self/comm", "chromium\n");
  dir.write("home/.mozilla/firefox/profiles.ini",
            "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
            "[Profile1]\nName=work\nIsRelative=1\nPath=def.work\n\n"
            "[Install4F96D1932A9F858E]\nDefault=def.work\nLocked=1\n");

  EXPECT_EQ(proc.profiles("com.google.Chrome"),
            (Dirs{"/tmp/private/Default", dir / "home/.config/google-chrome/Default"}));
  EXPECT_EQ(proc.profiles("org.mozilla.firefox"), (Dirs{dir / "home/.mozilla/firefox/def.work", "/tmp/ff-test"}));
  EXPECT_EQ(proc.profiles("com.brave.Browser"), Dirs{});
  EXPECT_EQ(bs::find_browser("com.apple.Safari"), nullptr);
}

// The profiles a browser really has open: the one it started with, and those
// whose windows it opened since, which only its own records name.
TEST(RunningBrowsers, TheProfilesInUseFromTheCommandLineAndTheBrowsersOwnRecords) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string local_state;  // Chromium's "Local State" in /tmp/data
    Dirs profiles;
  };
  const std::string data = "--user-data-dir=DATA";
  const Case chromium_cases[] = {
      {"named on the command line", {"chromium", data, "--profile-directory=Work"}, "", {"DATA/Work"}},
      {"named in two words", {"chromium", data, "--profile-directory", "Profile 2"}, "", {"DATA/Profile 2"}},
      {"the command line's and those Local State has open",
       {"chromium", data, "--profile-directory=Work"},
       R"({"profile": {"last_active_profiles": ["Default", "Work"]}})",
       {"DATA/Work", "DATA/Default"}},
      {"the profiles Local State has open",
       {"chromium", data},
       R"({"profile": {"last_active_profiles": ["Work", "Profile 3"], "last_used": "Default"}})",
       {"DATA/Work", "DATA/Profile 3"}},
      {"the last used one", {"chromium", data}, R"({"profile": {"last_used": "Work"}})", {"DATA/Work"}},
      {"a damaged Local State", {"chromium", data}, "{not json", {"DATA/Default"}},
      {"no Local State", {"chromium", data}, "", {"DATA/Default"}},
      {"names that leave the data folder",
       {"chromium", data},
       R"({"profile": {"last_active_profiles": ["../../etc", "a/b", ".."]}})",
       {}},
  };
  // DATA stands for the instance's data folder.
  for (const auto& c : chromium_cases) {
    ProcessTable proc;
    auto in_data = [&](std::string text) {
      if (auto at = text.find("DATA"); at != std::string::npos) text.replace(at, 4, proc.dir / "data");
      return text;
    };
    std::vector<std::string> args;
    for (const auto& arg : c.args) args.push_back(in_data(arg));
    proc.process(200, "chromium", args);
    if (!c.local_state.empty()) proc.dir.write("data/Local State", c.local_state);
    Dirs expected;
    for (const auto& profile : c.profiles) expected.push_back(in_data(profile));
    EXPECT_EQ(proc.profiles("com.google.Chrome"), expected) << c.name;
  }

  const std::string ini =
      "[Profile0]\nName=default\nIsRelative=1\nPath=abc.default\nDefault=1\n\n"
      "[Profile1]\nName=Work\nIsRelative=1\nPath=def.work\n\n"
      "[Profile2]\nName=Elsewhere\nIsRelative=0\nPath=/srv/ff\n";
  const Case firefox_cases[] = {
      {"-profile", {"firefox", "-profile", "/tmp/ff"}, "", {"/tmp/ff"}},
      {"--profile", {"firefox", "--profile", "/tmp/ff"}, "", {"/tmp/ff"}},
      {"-P by name", {"firefox", "-P", "Work"}, "", {"@/def.work"}},
      {"-P of an absolute profile", {"firefox", "-P", "Elsewhere", "https://x"}, "", {"/srv/ff"}},
      {"-P of no such profile", {"firefox", "-P", "Gone"}, "", {}},
      {"profiles.ini's default", {"firefox", "https://x"}, "", {"@/abc.default"}},
      {"the install's default", {"firefox"}, "[InstallAB12]\nDefault=def.work\n", {"@/def.work"}},
  };
  for (const auto& c : firefox_cases) {
    ProcessTable proc;
    proc.process(300, "firefox", c.args);
    proc.dir.write("home/.mozilla/firefox/profiles.ini", ini + "\n" + c.local_state);
    Dirs expected;
    for (const auto& profile : c.profiles)
      expected.push_back(profile[0] == '@' ? proc.dir / ("home/.mozilla/firefox" + profile.substr(1)) : profile);
    EXPECT_EQ(proc.profiles("org.mozilla.firefox"), expected) << c.name;
  }
}

// For some seconds after a start, Local State still names the profiles of
// the browser's last run: one whose session was last written before this
// browser started has no window open in it, and its old tabs are not read.
TEST(RunningBrowsers, AProfileWhoseSessionPredatesTheBrowserIsNotOpenInIt) {
  ProcessTable proc;
  constexpr time_t kBoot = 1'700'000'000, kStartedAfterBoot = 1000;
  proc.dir.write("proc/stat", "cpu  1 2 3 4\nbtime " + std::to_string(kBoot) + "\n");
  proc.process(700, "chromium", {"chromium", "--user-data-dir=" + (proc.dir / "data"), "--profile-directory=Work"});
  proc.dir.write("proc/700/stat", "700 (chromium) S 1 700 700 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 " +
                                      std::to_string(kStartedAfterBoot * sysconf(_SC_CLK_TCK)) + " 0 0\n");
  proc.dir.write("data/Local State", R"({"profile": {"last_active_profiles": ["Old", "New", "Unwritten"]}})");
  auto session_written = [&](const std::string& profile, time_t at) {
    const std::string file = proc.dir / ("data/" + profile + "/Sessions/Session_13441647578914526");
    proc.dir.write("data/" + profile + "/Sessions/Session_13441647578914526", "SNSS");
    const timespec times[2] = {{at, 0}, {at, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  };
  session_written("Old", kBoot + kStartedAfterBoot - 60);
  session_written("New", kBoot + kStartedAfterBoot + 5);
  std::filesystem::create_directories(proc.dir / "data/Unwritten");
  EXPECT_EQ(proc.profiles("com.google.Chrome"),
            (Dirs{proc.dir / "data/Work", proc.dir / "data/New", proc.dir / "data/Unwritten"}));
}

// Local State and profiles.ini lie in folders the user writes: one that is a
// FIFO must not block the reader for good, nor a link to /dev/zero make it
// read without end. Either is read as absent.
TEST(RunningBrowsers, SettingsThatAreNotPlainFilesAreNotRead) {
  const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
  };
  for (const auto& [kind, make] : kinds) {
    ProcessTable proc;
    proc.process(600, "chromium", {"chromium", "--user-data-dir=" + (proc.dir / "data")});
    proc.process(601, "firefox", {"firefox"});
    std::filesystem::create_directories(proc.dir / "data");
    std::filesystem::create_directories(proc.dir / "home/.mozilla/firefox");
    make(proc.dir / "data/Local State");
    make(proc.dir / "home/.mozilla/firefox/profiles.ini");
    EXPECT_EQ(proc.profiles("com.google.Chrome"), Dirs{proc.dir / "data/Default"}) << kind;
    EXPECT_EQ(proc.profiles("org.mozilla.firefox"), Dirs{}) << kind;
  }
}

// Another user's browser is not this user's meeting, and its files are not read.
TEST(RunningBrowsers, OnlyProcessesOfThisUserCount) {
  ProcessTable proc;
  proc.process(401, "firefox", {"firefox", "-profile", "/tmp/theirs"}, 1001);
  proc.process(402, "chromium", {"chromium", "--user-data-dir=/tmp/root"}, 0);
  proc.process(403, "firefox", {"firefox", "-profile", "/tmp/mine"});
  proc.dir.write("proc/404/comm", "chromium\n");  // no status: whose it is cannot be told
  proc.dir.write("proc/404/cmdline", std::string("chromium\0--user-data-dir=/tmp/unknown\0", 38));
  EXPECT_EQ(proc.profiles("org.mozilla.firefox"), Dirs{"/tmp/mine"});
  EXPECT_EQ(proc.profiles("com.google.Chrome"), Dirs{});
}

// A user logged in twice, or desktop sessions side by side, each see their
// own browsers only: a browser counts with a window on this X display, else
// by the display its environment names, else by its login (Chromium writes
// its process title over its environment).
TEST(RunningBrowsers, OnlyBrowsersOfThisDesktopSessionCount) {
  struct Case {
    const char* name;
    std::optional<std::vector<std::string>> environment;  // nullopt: cannot be read
    std::vector<std::string> options;
    std::string login;
    bool counts;
    bool window_here = false;
  };
  const bs::DesktopSession x11{":1", "", "3"};
  const bs::DesktopSession wayland{":0", "wayland-1", "3"};
  const bs::DesktopSession no_login{":1", "", ""};
  const std::vector<std::pair<bs::DesktopSession, std::vector<Case>>> sessions = {
      {x11,
       {
           {"on this display", Strings{"HOME=/h", "DISPLAY=:1"}, {}, "3", true},
           {"on its first screen", Strings{"DISPLAY=unix:1.0"}, {}, "3", true},
           {"on another display", Strings{"DISPLAY=:2"}, {}, "3", false},
           {"told by its command line", Strings{"DISPLAY=:2"}, {"--display=:1"}, "3", true},
           {"told another by its command line", Strings{"DISPLAY=:1"}, {"--display", ":7"}, "3", false},
           {"of another login on another display", Strings{"DISPLAY=:2"}, {}, "4", false},
           {"with no display, of this login", Strings{"HOME=/h"}, {}, "3", true},
           {"with no display, of another login", Strings{"HOME=/h"}, {}, "4", false},
           {"unreadable, of this login", std::nullopt, {}, "3", true},
           {"unreadable, of another login", std::nullopt, {}, "4", false},
           {"unreadable, of another login, with a window here", std::nullopt, {}, "4", true, true},
       }},
      {wayland,
       {
           {"drawing on this Wayland display", Strings{"WAYLAND_DISPLAY=wayland-1"}, {}, "3", true},
           {"drawing on this display through X11", Strings{"DISPLAY=:0"}, {}, "3", true},
           {"on another Wayland display", Strings{"WAYLAND_DISPLAY=wayland-2", "DISPLAY=:5"}, {}, "3", false},
       }},
      {no_login,
       {
           {"on this display, without logins", Strings{"DISPLAY=:1"}, {}, "4294967295", true},
           {"its environment overwritten, without logins", Strings{""}, {}, "4294967295", false},
           {"its environment overwritten, with a window here", Strings{""}, {}, "4294967295", true, true},
       }},
  };
  for (const auto& [session, cases] : sessions) {
    for (const auto& c : cases) {
      ProcessTable proc;
      std::vector<std::string> args{"firefox", "-profile", "/tmp/ff"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      proc.process(300, "firefox", args);
      if (c.environment) proc.environment(300, *c.environment);
      proc.login(300, c.login);
      const std::set<pid_t> owners = c.window_here ? std::set<pid_t>{300} : std::set<pid_t>{301};
      EXPECT_EQ(proc.profiles("org.mozilla.firefox", session, owners), c.counts ? Dirs{"/tmp/ff"} : Dirs{}) << c.name;
    }
  }
}

}  // namespace
