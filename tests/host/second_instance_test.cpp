#include "host/lib/second_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "framework/mock/mock_backend.h"
#include "host/manifest/app_config.h"
#include "tests/support/scoped_env.h"

namespace {

struct Case {
  std::vector<std::string> args;
  const char* forwarded;  // nullptr: nothing emitted
  std::string log;        // what standard output shows
};

class SecondInstance : public testing::TestWithParam<Case> {};

TEST_P(SecondInstance, ForwardsOnlyALinkInTheFirstArgument) {
  auto mock = std::make_unique<fw::MockBackend>();
  auto* backend = mock.get();
  auto config = host::build_app_config();
  config.plugins = base::Json::object();
  auto app = fw::AppBuilder().build(std::move(config), std::move(mock));
  ASSERT_TRUE(app) << app.error();
  backend->set_page_uri("main", "app://localhost/index.html");
  ASSERT_TRUE(backend->send("main", backend->message("plugin:event|listen", {{"event", "deep-link-received"}})));
  ASSERT_TRUE(backend->send("main", backend->message("__ready__")));
  ASSERT_TRUE(backend->hide("main"));

  testing::internal::CaptureStdout();
  host::on_second_instance(*app.value(), GetParam().args, "/");
  backend->drain();
  std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(out, GetParam().log);
  const auto& scripts = backend->window("main")->scripts;
  if (GetParam().forwarded) {
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0],
              app.value()->events().dispatch_script("deep-link-received", base::Json(GetParam().forwarded)));
  } else {
    EXPECT_TRUE(scripts.empty());
  }
  // Linux has no dock: any later launch brings the window back.
  EXPECT_TRUE(backend->window("main")->visible);
  EXPECT_EQ(out.find("secret"), std::string::npos);
}

const char* kNoUrl =
    "WARNING: Second instance detected but no URL found in args. This is expected on macOS if the deep link was "
    "triggered via AppleEvents (e.g. clicking a link). The installed app cannot forward the link to the dev "
    "instance.\n";

INSTANTIATE_TEST_SUITE_P(
    Launches, SecondInstance,
    testing::Values(
        Case{{"/usr/bin/tolvek", "tolvek://auth?token=secret&uid=y"},
             "tolvek://auth?token=secret&uid=y",
             "Second instance detected with args: [\"/usr/bin/tolvek\", \"tolvek://auth\"]\n"
             "Forwarding deep link to existing instance: tolvek://auth\n"},
        Case{{"/usr/bin/tolvek", "tolvek://"},
             "tolvek://",
             "Second instance detected with args: [\"/usr/bin/tolvek\", \"tolvek://\"]\n"
             "Forwarding deep link to existing instance: tolvek://\n"},
        Case{{"/usr/bin/tolvek"},
             nullptr,
             std::string("Second instance detected with args: [\"/usr/bin/tolvek\"]\n") + kNoUrl},
        Case{{"/usr/bin/tolvek", "TOLVEK://auth?token=secret"},
             nullptr,
             "Second instance detected with args: [\"/usr/bin/tolvek\", \"TOLVEK://auth\"]\n"},
        Case{{"/usr/bin/tolvek", "https://tolvek.example/x"},
             nullptr,
             "Second instance detected with args: [\"/usr/bin/tolvek\", \"https://tolvek.example/x\"]\n"},
        Case{{"/usr/bin/tolvek", "/home/me/file.m4a", "tolvek://auth?token=secret"},
             nullptr,
             "Second instance detected with args: [\"/usr/bin/tolvek\", \"/home/me/file.m4a\", \"tolvek://auth\"]\n"}));

// Without a runtime folder the socket goes to a private folder in the shared
// temporary folder; another user who made that folder first only moves it to
// a private folder inside the app's cache folder, which the app itself makes
// readable to all.
TEST(InstanceSocketPath, ATakenTemporaryFolderMovesItToTheUsersOwn) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv env;
  env.set("XDG_RUNTIME_DIR", std::nullopt);
  env.set("TMPDIR", dir / "tmp");
  // A deep home: the socket's whole path must still fit in an address.
  const std::string cache_home = dir / "home/firstname.lastname/.cache";
  env.set("XDG_CACHE_HOME", cache_home);
  ASSERT_EQ(mkdir((dir / "tmp").c_str(), 0777), 0);
  const std::string shared = dir / ("tmp/" + std::string(host::kIdentifier) + "-" + std::to_string(getuid()));
  const std::string socket_name = std::string(host::kIdentifier) + ".sock";

  auto path = host::instance_socket_path();
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(*path, shared + "/" + socket_name);

  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);  // as another user's folder would be to us
  const std::string cache = cache_home + "/" + host::kIdentifier;
  std::filesystem::create_directories(cache);
  ASSERT_EQ(chmod(cache.c_str(), 0755), 0);
  const std::string own = cache + "/instance";
  path = host::instance_socket_path();
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(*path, own + "/app.sock");
  EXPECT_LT(path->size(), sizeof(sockaddr_un{}.sun_path));
  struct stat info {};
  ASSERT_EQ(stat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
