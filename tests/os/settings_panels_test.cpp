#include "os/settings_panels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "os/launcher.h"
#include "tests/support/scoped_env.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// Programs in a folder of the test's own that write the arguments they got,
// one per line, into <folder>/<name>.out.
class FakeTools : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin());
    env.set("PATH", bin());
    env.set("XDG_CURRENT_DESKTOP", std::nullopt);
  }
  std::string bin() const { return dir / "bin"; }
  void add_tool(const std::string& name) {
    std::string path = bin() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << dir.path().string() << "/" << name
                        << ".tmp\"\n/bin/mv \"" << dir.path().string() << "/" << name << ".tmp\" \""
                        << dir.path().string() << "/" << name << ".out\"\n";
    chmod(path.c_str(), 0755);
  }
  // What the tool was started with, once it has run.
  std::optional<std::string> arguments_of(const std::string& name) {
    auto path = dir / (name + ".out");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(path)) {
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  TempDir dir;
  ScopedEnv env;
};

TEST_F(FakeTools, OpensTheRunningDesktopsOwnSettingsFirst) {
  add_tool("gnome-control-center");
  add_tool("systemsettings");
  add_tool("pavucontrol");
  struct Case {
    const char* desktop;  // nullptr: not set
    os::SettingsArea area;
    const char* tool;
    const char* args;
  };
  const Case cases[] = {
      {"ubuntu:GNOME", os::SettingsArea::Microphone, "gnome-control-center", "sound\n"},
      {"KDE", os::SettingsArea::Microphone, "systemsettings", "kcm_pulseaudio\n"},
      {"KDE", os::SettingsArea::LoginItems, "systemsettings", "kcm_autostart\n"},
      {"GNOME", os::SettingsArea::LoginItems, "gnome-control-center", "applications\n"},
      {nullptr, os::SettingsArea::ScreenRecording, "gnome-control-center", "applications\n"},
      {"XFCE", os::SettingsArea::Accessibility, "gnome-control-center", "applications\n"},
  };
  for (const auto& c : cases) {
    env.set("XDG_CURRENT_DESKTOP", c.desktop ? std::optional<std::string>(c.desktop) : std::nullopt);
    fs::remove(dir / (std::string(c.tool) + ".out"));
    EXPECT_EQ(os::settings_panels()->open(c.area), std::nullopt);
    EXPECT_EQ(arguments_of(c.tool), c.args) << (c.desktop ? c.desktop : "(none)");
  }
}

TEST_F(FakeTools, FallsBackToTheSoundMixerAndSaysWhenNothingExists) {
  add_tool("pavucontrol");
  EXPECT_EQ(os::settings_panels()->open(os::SettingsArea::Microphone), std::nullopt);
  EXPECT_EQ(arguments_of("pavucontrol"), "--tab=4\n");
  EXPECT_EQ(os::settings_panels()->open(os::SettingsArea::LoginItems),
            "no settings program of this desktop was found (looked for gnome-control-center, systemsettings)");
}

TEST_F(FakeTools, StartsWithAListOfArgumentsAndLeavesNoChildBehind) {
  add_tool("echoer");
  auto program = os::find_program("echoer");
  ASSERT_TRUE(program);
  const std::vector<std::string> args = {*program, "a b; touch /tmp/tolvek-pwned", "$(id)", "`id`", "'q'"};
  EXPECT_EQ(os::launch_detached(args), std::nullopt);
  // The program is started from a child that is reaped at once: this
  // process has no child left to wait for, not even a zombie.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(arguments_of("echoer"), "a b; touch /tmp/tolvek-pwned\n$(id)\n`id`\n'q'\n");
  EXPECT_FALSE(fs::exists("/tmp/tolvek-pwned"));
}

TEST_F(FakeTools, AProgramThatCannotStartIsReported) {
  std::string path = bin() + "/broken";
  std::ofstream(path) << "not executable";
  auto error = os::launch_detached({path});
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  EXPECT_EQ(os::launch_detached({}), "no program to start");
}

}  // namespace
