#include "framework/plugins/single_instance/instance_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

using namespace std::chrono_literals;

struct TempDir {
  std::string path;
  TempDir() {
    char pattern[] = "/tmp/instance-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

struct Received {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<fw::LaunchRequest> launches;
  void add(fw::LaunchRequest launch) {
    std::lock_guard lock(mutex);
    launches.push_back(std::move(launch));
    changed.notify_all();
  }
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return launches.size() >= count; });
  }
};

TEST(SingleInstance, LaterLaunchesHandTheirArgumentsToTheFirst) {
  TempDir dir;
  std::string path = dir.path + "/app.sock";
  auto nobody = fw::forward_launch(path, {{"tolvek"}, "/"});
  ASSERT_TRUE(nobody);
  EXPECT_FALSE(nobody.value());

  Received received;
  auto listener = fw::InstanceListener::start(path, [&](fw::LaunchRequest launch) { received.add(std::move(launch)); });
  ASSERT_TRUE(listener) << listener.error();
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto forwarded = fw::forward_launch(path, {{"/usr/bin/tolvek", "tolvek://auth?token=x&uid=y"}, "/home/me"});
  ASSERT_TRUE(forwarded) << forwarded.error();
  EXPECT_TRUE(forwarded.value());
  ASSERT_TRUE(received.wait_for(1));
  EXPECT_EQ(received.launches[0].args, (std::vector<std::string>{"/usr/bin/tolvek", "tolvek://auth?token=x&uid=y"}));
  EXPECT_EQ(received.launches[0].cwd, "/home/me");

  // A second listener on the same path is refused while the first lives.
  auto second = fw::InstanceListener::start(path, [](fw::LaunchRequest) {});
  EXPECT_FALSE(second);
}

TEST(SingleInstance, AStaleSocketIsReplaced) {
  TempDir dir;
  std::string path = dir.path + "/app.sock";
  // A socket file nobody listens on, as a crashed copy leaves behind.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));
  auto next = fw::InstanceListener::start(path, [](fw::LaunchRequest) {});
  EXPECT_TRUE(next) << next.error();
}

TEST(SingleInstance, ConnectionsFromOtherUsersAreRefused) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  TempDir dir;
  chmod(dir.path.c_str(), 0777);
  std::string path = dir.path + "/app.sock";
  Received received;
  auto listener = fw::InstanceListener::start(path, [&](fw::LaunchRequest launch) { received.add(std::move(launch)); });
  ASSERT_TRUE(listener);
  // Open the socket to everyone for this test, so the refusal comes from the peer check.
  chmod(path.c_str(), 0666);
  pid_t child = fork();
  if (child == 0) {
    if (setuid(65534) != 0) _exit(3);
    auto result = fw::forward_launch(path, {{"tolvek", "tolvek://auth?token=stolen"}, "/"});
    _exit(result && result.value() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(listener.value()->refused_peers(), 1);
  std::lock_guard lock(received.mutex);
  EXPECT_TRUE(received.launches.empty());
}

TEST(SingleInstance, MessagesRoundTripAndGarbageIsRejected) {
  fw::LaunchRequest launch{{"a", "b \"c\""}, "/x"};
  auto decoded = fw::decode_launch(fw::encode_launch(launch));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->args, launch.args);
  for (const char* text : {"", "{}", "[]", R"({"args":[1],"cwd":""})", R"({"args":["a"]})"})
    EXPECT_FALSE(fw::decode_launch(text)) << text;
}

}  // namespace
