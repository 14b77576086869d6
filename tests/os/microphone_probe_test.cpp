#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "os/permission_probes.h"
#include "tests/support/private_pulse_server.h"
#include "tests/support/scoped_env.h"

namespace {
using testing_support::PrivatePulseServer;

int free_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The server loads its extra modules after its own socket is up.
bool wait_until_listening(int port) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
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

// Nothing to record from is not a refusal: onboarding must not wait for a
// permission the user cannot give; the recording says there is no device.
TEST_F(LinuxMicrophone, GrantedWithoutASourceOrWithoutAServer) {
  auto server = PrivatePulseServer::start({});
  ASSERT_TRUE(server) << "pulseaudio did not start";
  env.set("PULSE_SERVER", server->address());
  EXPECT_EQ(os::permission_probes()->microphone_access(), os::MicrophoneAccess::Authorized)
      << "a server without sources";

  env.set("PULSE_SERVER", "unix:" + (home / "nobody-listens"));
  EXPECT_EQ(os::permission_probes()->microphone_access(), os::MicrophoneAccess::Authorized) << "no server";
}

// A server that refuses this application (here: it does not know our
// cookie) is the one denial Linux has.
TEST_F(LinuxMicrophone, DeniedWhenTheServerRefusesThisApplication) {
  const int port_number = free_port();
  const std::string port = std::to_string(port_number);
  auto server = PrivatePulseServer::start(
      {"module-null-sink", "module-native-protocol-tcp listen=127.0.0.1 port=" + port + " auth-anonymous=0"});
  ASSERT_TRUE(server) << "pulseaudio did not start";
  ASSERT_TRUE(wait_until_listening(port_number));
  env.set("PULSE_SERVER", "tcp:127.0.0.1:" + port);
  auto probes = os::permission_probes();
  EXPECT_EQ(probes->microphone_access(), os::MicrophoneAccess::Denied);
  std::optional<bool> answer;
  probes->request_microphone_access([&](bool granted) { answer = granted; });
  EXPECT_EQ(answer, false);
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
