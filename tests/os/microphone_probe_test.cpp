#include <gtest/gtest.h>

#include <chrono>

#include "os/permission_probes.h"
#include "tests/support/private_pulse_server.h"
#include "tests/support/scoped_env.h"

namespace {
using testing_support::PrivatePulseServer;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// The real probes against a sound server of the test's own.
class LinuxMicrophone : public testing::Test {
 protected:
  void SetUp() override {
    os::use_permission_probes(nullptr);
    // Keep libpulse off the user's own configuration and server.
    env.set("HOME", home.path().string());
    env.set("XDG_CONFIG_HOME", home / "config");
    env.set("PULSE_RUNTIME_PATH", home / "runtime");
  }
  TempDir home;
  ScopedEnv env;
};

TEST_F(LinuxMicrophone, GrantedWhenASourceCanBeOpened) {
  auto server = PrivatePulseServer::start({"module-null-sink"});
  ASSERT_TRUE(server) << "pulseaudio did not start";
  env.set("PULSE_SERVER", server->address());
  auto probes = os::permission_probes();
  EXPECT_EQ(probes->microphone_access(), os::MicrophoneAccess::Authorized);
  std::optional<bool> answer;
  probes->request_microphone_access([&](bool granted) { answer = granted; });
  EXPECT_EQ(answer, true) << "answered at once";
}

TEST_F(LinuxMicrophone, DeniedWithoutASourceOrWithoutAServer) {
  auto server = PrivatePulseServer::start({});
  ASSERT_TRUE(server) << "pulseaudio did not start";
  env.set("PULSE_SERVER", server->address());
  EXPECT_EQ(os::permission_probes()->microphone_access(), os::MicrophoneAccess::Denied) << "a server without sources";

  env.set("PULSE_SERVER", "unix:" + (home / "nobody-listens"));
  EXPECT_EQ(os::permission_probes()->microphone_access(), os::MicrophoneAccess::Denied) << "no server";
}

TEST(LinuxProbes, ScreenAndWindowsAreOpenOnLinux) {
  os::use_permission_probes(nullptr);
  auto probes = os::permission_probes();
  std::optional<bool> content;
  probes->query_screen_content([&](bool available) { content = available; });
  EXPECT_EQ(content, true);
  EXPECT_TRUE(probes->request_screen_capture_access());
  EXPECT_TRUE(probes->accessibility_trusted(false));
  EXPECT_TRUE(probes->accessibility_trusted(true));
}

}  // namespace
