#include "os/autostart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "os/login_items.h"
#include "tests/support/scoped_env.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

os::AutostartEntry tolvek_entry() { return {"com.example.app", "Tolvek", "/opt/Tolvek/tolvek", {}}; }

class Autostart : public testing::Test {
 protected:
  void SetUp() override {
    env.set("HOME", home / "home");
    env.set("XDG_CONFIG_HOME", home / "config");
  }
  std::string entry_path() const { return home / "config/autostart/com.example.app.desktop"; }
  TempDir home;
  ScopedEnv env;
};

struct ExecCase {
  std::string program;
  std::vector<std::string> args;
  std::string line;
};

TEST(DesktopExecLine, QuotesAndEscapesAsDesktopEntriesRequire) {
  const ExecCase cases[] = {
      {"/opt/Tolvek/tolvek", {}, "/opt/Tolvek/tolvek"},
      {"/home/a b/tolvek", {}, R"("/home/a b/tolvek")"},
      {"/bin/app", {"--minimized", ""}, R"(/bin/app --minimized "")"},
      {"/bin/app", {"$HOME"}, R"(/bin/app "\\$HOME")"},
      {"/bin/app", {"say \"hi\""}, R"(/bin/app "say \\"hi\\"")"},
      {"/bin/app", {R"(a\b)"}, R"(/bin/app "a\\\\b")"},
      {"/bin/app", {"100%"}, "/bin/app 100%%"},
      {"/bin/app", {"`id`;rm"}, R"(/bin/app "\\`id\\`;rm")"},
  };
  for (const auto& c : cases) EXPECT_EQ(os::desktop_exec_line(c.program, c.args), c.line) << c.program;
}

TEST_F(Autostart, EnablingWritesTheEntryAndDisablingRemovesIt) {
  EXPECT_EQ(os::autostart_state("com.example.app"), os::AutostartState::Absent);
  ASSERT_FALSE(os::enable_autostart(tolvek_entry()));
  EXPECT_EQ(read_file(entry_path()),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Tolvek\nExec=/opt/Tolvek/tolvek\n"
            "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
  EXPECT_EQ(os::autostart_state("com.example.app"), os::AutostartState::Enabled);
  // Nothing but the entry is left in the folder (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(home / "config/autostart"), fs::directory_iterator()), 1);

  ASSERT_FALSE(os::disable_autostart("com.example.app"));
  EXPECT_FALSE(fs::exists(entry_path()));
  EXPECT_EQ(os::autostart_state("com.example.app"), os::AutostartState::Absent);
  EXPECT_FALSE(os::disable_autostart("com.example.app")) << "disabling what is not there succeeds";
}

TEST_F(Autostart, FallsBackToTheHomeConfigFolder) {
  env.set("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(os::autostart_entry_path("com.example.app"), home / "home/.config/autostart/com.example.app.desktop");
  env.set("HOME", std::nullopt);
  EXPECT_EQ(os::autostart_entry_path("com.example.app"), std::nullopt);
  EXPECT_EQ(os::enable_autostart(tolvek_entry()), std::errc::invalid_argument);
}

TEST_F(Autostart, AnEntrySwitchedOffOrUnreadableIsNotEnabledAndEnablingReplacesIt) {
  for (const char* text : {"[Desktop Entry]\nType=Application\nExec=/x\nHidden=true\n",
                           "[Desktop Entry]\nType=Application\nExec=/x\nX-GNOME-Autostart-enabled=false\n",
                           "not a desktop entry\n", "[Other Group]\nExec=/x\n"}) {
    fs::create_directories(home / "config/autostart");
    std::ofstream(entry_path()) << text;
    EXPECT_EQ(os::autostart_state("com.example.app"), os::AutostartState::Disabled) << text;
    ASSERT_FALSE(os::enable_autostart(tolvek_entry()));
    EXPECT_EQ(os::autostart_state("com.example.app"), os::AutostartState::Enabled) << text;
  }
}

TEST_F(Autostart, RefusesValuesThatWouldChangeTheEntryOrItsPath) {
  auto with = [](auto change) {
    auto entry = tolvek_entry();
    change(entry);
    return entry;
  };
  const os::AutostartEntry refused[] = {
      with([](auto& e) { e.id = "../evil"; }),
      with([](auto& e) { e.id = "a/b"; }),
      with([](auto& e) { e.id = ""; }),
      with([](auto& e) { e.id = ".."; }),
      with([](auto& e) { e.program = "tolvek"; }),
      with([](auto& e) { e.name = "Tolvek\nExec=/bin/evil"; }),
      with([](auto& e) { e.args = {"--x\nHidden=true"}; }),
  };
  for (const auto& entry : refused) {
    EXPECT_EQ(os::enable_autostart(entry), std::errc::invalid_argument) << entry.id << " " << entry.name;
  }
  EXPECT_FALSE(fs::exists(home / "config/autostart")) << "nothing was written";
  EXPECT_FALSE(fs::exists(home / "evil.desktop"));
}

TEST_F(Autostart, TheDesktopLoginItemFollowsTheEntry) {
  auto items = os::login_items();
  auto app = tolvek_entry();
  EXPECT_EQ(items->status(app), os::LoginItemStatus::NotRegistered);
  EXPECT_EQ(items->register_app(app), std::nullopt);
  EXPECT_EQ(items->status(app), os::LoginItemStatus::Enabled);
  EXPECT_EQ(items->unregister_app(app), std::nullopt);
  EXPECT_EQ(items->status(app), os::LoginItemStatus::NotRegistered);
  EXPECT_EQ(items->unregister_app(app), std::nullopt);
}

TEST_F(Autostart, AFolderThatCannotBeWrittenIsAnInternalFailure) {
  // "autostart" exists as a file, so the entry cannot be created below it.
  fs::create_directories(home / "config");
  std::ofstream(home / "config/autostart") << "";
  EXPECT_TRUE(os::enable_autostart(tolvek_entry()));
  EXPECT_EQ(os::login_items()->register_app(tolvek_entry()), os::kLoginItemInternalFailure);
  EXPECT_EQ(os::login_items()->status(tolvek_entry()), os::LoginItemStatus::NotRegistered);
}

}  // namespace
