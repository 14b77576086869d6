#include "framework/plugins/single_instance/instance_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "../support/temp_dir.h"
#include "framework/plugins/single_instance/single_instance_plugin.h"
#include "plugin_app.h"

namespace {

using namespace std::chrono_literals;

using testing_support::TempDir;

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
  std::string path = dir / "app.sock";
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
  std::string path = dir / "app.sock";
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
  chmod(dir.path().c_str(), 0777);
  std::string path = dir / "app.sock";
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
  // The listener's thread may count the refusal after the sender has already given up.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (listener.value()->refused_peers() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(listener.value()->refused_peers(), 1);
  std::lock_guard lock(received.mutex);
  EXPECT_TRUE(received.launches.empty());
}

// Another local user listens first where a later launch will look: the launch
// must not hand its sign-in link over, nor may a new copy replace that socket.
TEST(SingleInstance, ASocketHeldByAnotherUserGetsNothing) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  TempDir dir;
  chmod(dir.path().c_str(), 0777);
  std::string path = dir / "app.sock";
  int ready[2], heard[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(heard), 0);
  pid_t squatter = fork();
  if (squatter == 0) {
    if (setuid(65534) != 0) _exit(3);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) _exit(4);
    chmod(path.c_str(), 0666);
    (void)!write(ready[1], "r", 1);
    // Count what the first two connections (a launch, then a starting copy's probe) say.
    std::uint32_t bytes = 0;
    for (int n = 0; n < 2; ++n) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      int client = accept(fd, nullptr, nullptr);
      char buffer[4096];
      ssize_t got;
      while ((got = recv(client, buffer, sizeof buffer, 0)) > 0) bytes += static_cast<std::uint32_t>(got);
      (void)!send(client, "ok", 2, MSG_NOSIGNAL);
      close(client);
    }
    (void)!write(heard[1], &bytes, sizeof bytes);
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);

  auto forwarded = fw::forward_launch(path, {{"tolvek", "tolvek://auth?token=stolen"}, "/"});
  ASSERT_FALSE(forwarded);
  EXPECT_EQ(forwarded.error(), "another user holds the instance socket " + path);
  auto listener = fw::InstanceListener::start(path, [](fw::LaunchRequest) {});
  EXPECT_FALSE(listener);
  EXPECT_TRUE(std::filesystem::exists(path));

  std::uint32_t bytes = 1;
  EXPECT_EQ(read(heard[0], &bytes, sizeof bytes), static_cast<ssize_t>(sizeof bytes));
  EXPECT_EQ(bytes, 0u);
  int status = 0;
  waitpid(squatter, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {ready[0], ready[1], heard[0], heard[1]}) close(fd);
}

// The threads of this process, by id.
std::set<std::string> own_threads() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(entry.path().filename());
  return ids;
}

long voluntary_switches(const std::string& thread) {
  std::ifstream status("/proc/self/task/" + thread + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

// The listener runs all day: between launches its thread sleeps until a
// connection comes or it is told to stop, and stopping it is still prompt.
TEST(SingleInstance, TheListenerSleepsUntilSomethingHappens) {
  TempDir dir;
  const auto before = own_threads();
  auto listener = fw::InstanceListener::start(dir / "app.sock", [](fw::LaunchRequest) {});
  ASSERT_TRUE(listener) << listener.error();
  std::string thread;
  for (const auto& id : own_threads())
    if (!before.count(id)) thread = id;
  ASSERT_FALSE(thread.empty());

  // The quietest second over up to ten: a thread that has not reached its wait yet on a
  // busy machine settles in time, while one that looks every so often wakes in each.
  long fewest = 0;
  for (int second = 0; second < 10; ++second) {
    const long before_second = voluntary_switches(thread);
    std::this_thread::sleep_for(1s);
    const long woke = voluntary_switches(thread) - before_second;
    fewest = second == 0 ? woke : std::min(fewest, woke);
    if (fewest <= 1) break;
  }
  EXPECT_LE(fewest, 1) << "the listener woke while nothing happened";

  auto forwarded = fw::forward_launch(dir / "app.sock", {{"tolvek"}, "/"});
  ASSERT_TRUE(forwarded) << forwarded.error();
  EXPECT_TRUE(forwarded.value());
  listener.value().reset();
  EXPECT_FALSE(std::filesystem::exists(dir / "app.sock"));
}

// An empty name would be an abstract socket anyone can bind first.
TEST(SingleInstance, OnlyAbsoluteFilePathsAreUsed) {
  for (const std::string path : {"", "app.sock"}) {
    std::string expected = "the instance socket needs an absolute path, not \"" + path + "\"";
    auto forwarded = fw::forward_launch(path, {{"tolvek"}, "/"});
    ASSERT_FALSE(forwarded);
    EXPECT_EQ(forwarded.error(), expected);
    auto listener = fw::InstanceListener::start(path, [](fw::LaunchRequest) {});
    ASSERT_FALSE(listener);
    EXPECT_EQ(listener.error(), expected);
  }
}

TEST(SingleInstance, TheFallbackFolderMustBeThisUsersAlone) {
  TempDir dir;
  const std::string fresh = dir / "fresh";
  ASSERT_TRUE(fw::claim_private_folder(fresh));
  struct stat info {};
  ASSERT_EQ(stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(fw::claim_private_folder(fresh));  // again: already ours

  const std::string open_folder = dir / "open";
  mkdir(open_folder.c_str(), 0755);
  const std::string link = dir / "link";
  symlink(fresh.c_str(), link.c_str());
  const std::string file = dir / "file";
  std::fclose(std::fopen(file.c_str(), "w"));
  struct Case {
    std::string folder;
    std::string error;
  };
  std::vector<Case> cases = {
      {open_folder, "cannot use " + open_folder + ": other users may enter it"},
      {link, "cannot use " + link + ": it is not a folder"},
      {file, "cannot use " + file + ": it is not a folder"},
      {"", "the instance folder needs an absolute path, not \"\""},
  };
  if (getuid() == 0) {
    const std::string theirs = dir / "theirs";
    mkdir(theirs.c_str(), 0700);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    cases.push_back({theirs, "cannot use " + theirs + ": it belongs to another user"});
  }
  for (const auto& c : cases) {
    auto claimed = fw::claim_private_folder(c.folder);
    ASSERT_FALSE(claimed) << c.folder;
    EXPECT_EQ(claimed.error(), c.error);
  }
}

TEST(SingleInstance, MessagesRoundTripAndGarbageIsRejected) {
  fw::LaunchRequest launch{{"a", "b \"c\""}, "/x"};
  auto decoded = fw::decode_launch(fw::encode_launch(launch));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->args, launch.args);
  for (const std::string& text :
       std::vector<std::string>{"", "{}", "[]", R"({"args":[1],"cwd":""})", R"({"args":["a"]})",
                                R"({"cwd":"","args":[)" + std::string(200'000, '[') + std::string(200'000, ']') + "]}"})
    EXPECT_FALSE(fw::decode_launch(text)) << text.substr(0, 40);
}

// A socket that cannot be had never keeps the app from running: it starts
// alone and says why.
TEST(SingleInstance, TheAppRunsWithoutASocketItCannotHave) {
  TempDir dir;
  const std::string not_a_folder = dir / "file";
  std::fclose(std::fopen(not_a_folder.c_str(), "w"));
  for (base::Result<std::string> path : {base::Result<std::string>(base::Error{"no place for the socket"}),
                                         base::Result<std::string>(not_a_folder + "/app.sock")}) {
    std::vector<std::unique_ptr<fw::Plugin>> plugins;
    plugins.push_back(std::make_unique<fw::SingleInstancePlugin>(path, fw::LaunchRequest{{"tolvek"}, "/"},
                                                                 [](fw::App&, const auto&, const auto&) {}));
    testing::internal::CaptureStderr();
    std::unique_ptr<test::PluginApp> app;
    EXPECT_NO_THROW(app = std::make_unique<test::PluginApp>(std::move(plugins)));
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("[SingleInstance] running without the single-instance socket: "),
        std::string::npos);
  }
}

}  // namespace
