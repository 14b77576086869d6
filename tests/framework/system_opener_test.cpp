#include "framework/plugins/opener/system_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "../support/temp_dir.h"

namespace {

using testing_support::TempDir;

// A stand-in xdg-open first on PATH that writes down each argument it got.
class FakeXdgOpen {
 public:
  FakeXdgOpen() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    dir_.write("bin/xdg-open",
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" + (dir_ / "log") + "\"\n");
    std::filesystem::permissions(dir_ / "bin/xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", (dir_ / "bin:" + old_path_).c_str(), 1);
  }
  ~FakeXdgOpen() { setenv("PATH", old_path_.c_str(), 1); }

  std::string wait_for_log() const {
    for (int i = 0; i < 200 && !std::filesystem::exists(dir_ / "log"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return dir_.read("log");
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string old_path_;
};

TEST(SystemOpener, PassesTheTargetAsOneArgumentAndLeavesNoChildBehind) {
  FakeXdgOpen fake;
  std::string tricky = "https://example.com/a b?q=$(touch " + (fake.dir() / "pwned") + ")&x=`id`;y";
  ASSERT_TRUE(fw::desktop_opener().open(tricky));
  EXPECT_EQ(fake.wait_for_log(), tricky + "\n");
  EXPECT_FALSE(std::filesystem::exists(fake.dir() / "pwned"));
  // The program was started through an intermediate child: nothing of ours is left to reap.
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
}

TEST(SystemOpener, RevealFallsBackToTheFolderWithoutAFileManager) {
  FakeXdgOpen fake;
  ASSERT_TRUE(fw::desktop_opener().reveal("/home/ann/Downloads/recording-audio.m4a"));
  EXPECT_EQ(fake.wait_for_log(), "/home/ann/Downloads\n");
}

}  // namespace
