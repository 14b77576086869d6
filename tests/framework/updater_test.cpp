#include "framework/plugins/updater/updater_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../support/local_http_server.h"
#include "../support/temp_dir.h"
#include "framework/plugins/updater/minisign.h"
#include "framework/plugins/updater/signed_release.h"

namespace {

namespace ms = fw::minisign;
namespace fs = std::filesystem;
using testing_support::LocalHttpServer;
using testing_support::ServedRequest;
using testing_support::ServedResponse;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct UpdateHost {
  ms::KeyPair key = ms::generate_key_pair();
  std::string package = "NEW BINARY " + std::string(200'000, 'b');
  std::string served_package = package;  // what the host actually sends
  std::string version = "0.4.0";
  std::optional<ms::KeyPair> signing_key;  // another key signs when set
  int manifest_status = 200;
  std::optional<std::string> manifest_text;   // served instead of the manifest when set
  std::optional<std::string> package_url;     // the manifest's address for the package, when not the default
  std::optional<std::string> package_length;  // the Content-Length the package is announced with
  std::optional<std::string> signed_version;  // the version the signature names, when not `version`
  std::optional<std::uint64_t> signed_size;   // the size the signature names, when not the package's
  std::optional<std::string> comment;         // the whole trusted comment, when set
  std::optional<base::Json> manifest_size;    // the size the manifest announces, when set
  std::string trusted_comment() const {
    if (comment) return *comment;
    return fw::signed_release_comment("tolvek-0.4.0",
                                      {signed_version.value_or(version), signed_size.value_or(package.size())});
  }
  std::optional<ServedResponse> manifest_response;  // served instead of the manifest when set
  std::optional<std::string> manifest_redirect;     // where the endpoint sends its asker, when set
  LocalHttpServer server{[this](const ServedRequest& request) -> ServedResponse {
    if (request.target == "/latest-linux-x86_64.json" && manifest_redirect)
      return {302, {{"Location", *manifest_redirect}}, ""};
    if (request.target == "/latest-linux-x86_64.json" || request.target == "/current.json") {
      if (manifest_response) return *manifest_response;
      if (manifest_status != 200) return {manifest_status, {}, ""};
      if (manifest_text) return {200, {{"Content-Type", "application/json"}}, *manifest_text};
      const auto& signer = signing_key ? signing_key->secret_key : key.secret_key;
      base::Json entry{{"url", package_url.value_or(server.url("/tolvek-0.4.0"))},
                       {"signature", ms::base64(ms::sign(signer, package, trusted_comment()))}};
      if (manifest_size) entry["size"] = *manifest_size;
      base::Json manifest{{"version", version},
                          {"notes", "Faster uploads"},
                          {"pub_date", "2026-12-01T10:00:00Z"},
                          {"platforms", {{"linux-x86_64", entry}}}};
      return {200, {{"Content-Type", "application/json"}}, base::dump_json(manifest)};
    }
    if (request.target == "/tolvek-0.4.0") {
      if (package_length) return {200, {{"Content-Length", *package_length}}, served_package};
      return {200, {}, served_package};
    }
    if (request.target == "/moved") return {302, {{"Location", "http://updates.example/tolvek-0.4.0"}}, ""};
    return {404, {}, ""};
  }};
};

// The installed app: its binary, alone in a folder of its own.
struct Installed {
  testing_support::TempDir dir;
  std::string path = dir / "tolvek";
  Installed() { dir.write("tolvek", "OLD BINARY"); }
  std::size_t files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), {})); }
};

fw::UpdaterSettings settings_for(UpdateHost& host, const Installed& installed) {
  fw::UpdaterSettings settings;
  settings.endpoints = {host.server.url("/latest-{{target}}-{{arch}}.json")};
  settings.pubkey = ms::base64(ms::public_key_file(host.key.public_key));
  settings.current_version = "0.3.33";
  settings.target = "linux";
  settings.arch = "x86_64";
  settings.install_path = installed.path;
  settings.allow_local_http = true;  // the test's update host is plain http on this machine
  return settings;
}

TEST(Updater, ChecksDownloadsVerifiesAndInstalls) {
  UpdateHost host;
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_TRUE(update) << update.error();
  ASSERT_TRUE(update->is_object());
  EXPECT_EQ((*update)["version"], "0.4.0");
  EXPECT_EQ((*update)["currentVersion"], "0.3.33");
  EXPECT_EQ((*update)["body"], "Faster uploads");
  EXPECT_EQ((*update)["date"], "2026-12-01T10:00:00Z");
  int rid = (*update)["rid"].get<int>();
  ASSERT_TRUE(updater.download(rid, "main"));
  EXPECT_EQ(read(installed.path), "OLD BINARY");  // nothing replaced before install
  ASSERT_TRUE(updater.install(rid));
  EXPECT_EQ(read(installed.path), host.package);
  EXPECT_EQ(fs::status(installed.path).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(installed.files(), 1u);
  EXPECT_EQ(host.server.requests().front().target, "/latest-linux-x86_64.json");
}

TEST(Updater, ATamperedPackageIsRefusedAndNothingIsWritten) {
  UpdateHost host;
  host.served_package[1234] ^= 1;
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_TRUE(update);
  auto downloaded = updater.download((*update)["rid"].get<int>(), "main");
  ASSERT_FALSE(downloaded);
  EXPECT_EQ(downloaded.error(), "the update was refused: the update's signature does not verify");
  EXPECT_FALSE(updater.install((*update)["rid"].get<int>()));
  EXPECT_EQ(read(installed.path), "OLD BINARY");
  EXPECT_EQ(installed.files(), 1u);  // no partial download left behind
}

TEST(Updater, AManifestSignedWithAnotherKeyIsRefusedBeforeDownloading) {
  UpdateHost host;
  host.signing_key = ms::generate_key_pair();
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_FALSE(update);
  EXPECT_EQ(update.error(), "the update was signed with another key");
  EXPECT_EQ(host.server.requests().size(), 1u);
}

// A build without a key could verify nothing: it asks no host and says so.
TEST(Updater, WithoutAKeyUpdatesAreNotAvailable) {
  UpdateHost host;
  Installed installed;
  auto settings = settings_for(host, installed);
  for (const std::string key : {"", "not a key"}) {
    settings.pubkey = key;
    fw::UpdaterPlugin updater(settings);
    EXPECT_FALSE(updater.available());
    auto update = updater.check();
    ASSERT_FALSE(update);
    EXPECT_EQ(update.error(), "Updates are not available in this build");
  }
  EXPECT_TRUE(host.server.requests().empty());
}

// A length that does not parse must neither end the process nor leave a
// partial package beside the executable.
TEST(Updater, AnyAnnouncedLengthIsSurvivedAndFailuresLeaveNothing) {
  struct Case {
    const char* length;
    const char* error;  // nullptr: the download succeeds
  };
  for (const auto& c : {
           Case{"99999999999999999999999", nullptr},  // beyond 64 bits: read until the connection closes
           Case{"18446744073709551616", nullptr},
           Case{"1000000000", "the update download failed: transfer closed with 999799989 bytes remaining to read"},
           Case{"12abc", "the update is smaller than its signed size"},  // read as 12 bytes
       }) {
    SCOPED_TRACE(c.length);
    UpdateHost host;
    host.package_length = c.length;
    Installed installed;
    fw::UpdaterPlugin updater(settings_for(host, installed));
    auto update = updater.check();
    ASSERT_TRUE(update) << update.error();
    auto downloaded = updater.download((*update)["rid"].get<int>(), "main");
    if (c.error) {
      ASSERT_FALSE(downloaded);
      EXPECT_EQ(downloaded.error(), c.error);
      EXPECT_EQ(installed.files(), 1u);
    } else {
      EXPECT_TRUE(downloaded) << downloaded.error();
    }
  }
}

// An older package signed with the right key, announced as a newer version,
// must not install; nor may a manifest announce a size the signature does not.
TEST(Updater, TheSignatureBindsTheVersionAndTheSize) {
  struct Case {
    std::function<void(UpdateHost&)> setup;
    std::string error;
  };
  for (const auto& c : {
           Case{[](UpdateHost& h) { h.signed_version = "0.2.0"; },
                "the update's signed version 0.2.0 is not the announced 0.4.0"},
           Case{[](UpdateHost& h) { h.comment = "timestamp:0\tfile:tolvek-0.2.0"; },
                "the update's signature does not name its version and size"},
           Case{[](UpdateHost& h) { h.comment = "version:0.4.0\tsize:12x"; },
                "the update's signature does not name its version and size"},
           Case{[](UpdateHost& h) { h.manifest_size = 1; }, "the update's signed size is not the announced one"},
           Case{[](UpdateHost& h) { h.manifest_size = "200011"; }, "the update's signed size is not the announced one"},
           Case{[](UpdateHost& h) { h.signed_size = std::uint64_t{64} << 30; }, "the update is too large"},
       }) {
    UpdateHost host;
    c.setup(host);
    Installed installed;
    fw::UpdaterPlugin updater(settings_for(host, installed));
    auto update = updater.check();
    ASSERT_FALSE(update) << c.error;
    EXPECT_EQ(update.error(), c.error);
    EXPECT_EQ(host.server.requests().size(), 1u) << c.error;  // nothing downloaded
  }
  // The announced size, when given, is the signed one.
  UpdateHost host;
  host.manifest_size = host.package.size();
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_TRUE(update) << update.error();
  EXPECT_TRUE(updater.download((*update)["rid"].get<int>(), "main"));
}

// A host that sends more than was signed fills no disk: the download stops at
// the signed size and leaves nothing behind.
TEST(Updater, ADownloadStopsAtItsSignedSize) {
  UpdateHost host;
  host.signed_size = 1000;
  host.served_package = host.package + std::string(4 << 20, 'x');
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_TRUE(update) << update.error();
  auto downloaded = updater.download((*update)["rid"].get<int>(), "main");
  ASSERT_FALSE(downloaded);
  EXPECT_EQ(downloaded.error(), "the update is larger than its signed size");
  EXPECT_EQ(installed.files(), 1u);
}

TEST(Updater, DownloadsAStoppedRunLeftAreRemovedAtStart) {
  UpdateHost host;
  Installed installed;
  auto settings = settings_for(host, installed);
  settings.temp_file_prefix = ".tolvek-update-";
  for (const char* name : {".tolvek-update-Ab12Cd", ".tolvek-update-x9"})
    std::ofstream(installed.dir / name) << "partial";
  std::ofstream(installed.dir / "notes.txt") << "kept";
  fw::UpdaterPlugin(settings).remove_stale_downloads();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(installed.dir.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "tolvek"}));
}

TEST(Updater, PackagesComeOverHttpsOnly) {
  struct Case {
    std::function<std::string(UpdateHost&)> url;
    bool allow_local_http;
    const char* check_error;     // nullptr: the check passes
    const char* download_error;  //
  };
  const Case cases[] = {
      {[](UpdateHost&) { return "http://updates.example/tolvek-0.4.0"; }, true,
       "the update package must be served over https", nullptr},
      {[](UpdateHost& h) { return h.server.url("/tolvek-0.4.0"); }, false,
       "the update package must be served over https", nullptr},
      {[](UpdateHost&) { return "ftp://127.0.0.1/tolvek-0.4.0"; }, true, "the update package must be served over https",
       nullptr},
      {[](UpdateHost& h) { return h.server.url("/moved"); }, true, nullptr,
       "the update download failed: redirect not allowed: http://updates.example/tolvek-0.4.0"},
  };
  for (const auto& c : cases) {
    UpdateHost host;
    host.package_url = c.url(host);
    SCOPED_TRACE(*host.package_url);
    Installed installed;
    auto settings = settings_for(host, installed);
    settings.allow_local_http = c.allow_local_http;
    fw::UpdaterPlugin updater(settings);
    auto update = updater.check();
    if (c.check_error) {
      ASSERT_FALSE(update);
      EXPECT_EQ(update.error(), c.check_error);
      continue;
    }
    ASSERT_TRUE(update) << update.error();
    auto downloaded = updater.download((*update)["rid"].get<int>(), "main");
    ASSERT_FALSE(downloaded);
    EXPECT_EQ(downloaded.error(), c.download_error);
    EXPECT_EQ(installed.files(), 1u);
  }
}

// A manifest is a few hundred bytes: an answer that does not end, or ends too slowly,
// neither fills memory nor holds the check.
TEST(Updater, AManifestIsBoundedInSizeAndTime) {
  const std::string padded_manifest =
      R"({"version":"0.3.0","notes":")" + std::string(2 << 20, 'n') + R"("})";  // valid, and no update
  struct Case {
    const char* name;
    ServedResponse response;
    std::string error;  // how it begins
    long check_timeout_ms = 60'000;
  };
  // Long enough that a check without a cap or a time limit gets to its end and says
  // something else; never endless, so that such a check still finishes.
  auto stream = [](std::size_t chunks, std::size_t chunk_size, std::chrono::milliseconds pause) {
    return [=, sent = std::size_t{0}](std::string& chunk) mutable {
      if (sent++ == chunks) return false;
      std::this_thread::sleep_for(pause);  // the crafted host's own pace
      chunk.assign(chunk_size, ' ');
      return true;
    };
  };
  const Case cases[] = {
      {"a 2 MB manifest",
       {200, {}, padded_manifest},
       "could not fetch the update manifest: the answer is larger than 1048576 bytes"},
      {"an answer with no length that goes on",
       {200, {}, R"({"version":"0.3.0"})", stream(128, 64 << 10, {})},
       "could not fetch the update manifest: the answer is larger than 1048576 bytes"},
      {"an answer that trickles",
       {200, {}, R"({"version":"0.3.0"})", stream(400, 1, std::chrono::milliseconds(25))},
       "could not fetch the update manifest: the request took longer than ",
       300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateHost host;
    host.manifest_response = c.response;
    Installed installed;
    auto settings = settings_for(host, installed);
    settings.check_timeout_ms = c.check_timeout_ms;
    fw::UpdaterPlugin updater(settings);
    auto update = updater.check();
    ASSERT_FALSE(update);
    EXPECT_EQ(update.error().substr(0, c.error.size()), c.error);
  }
}

// The manifest names the package the app will run: a redirect may move it on the
// endpoint's own host only, and over https (plain http only from a local stand-in).
TEST(Updater, AManifestRedirectStaysOnTheEndpointsHost) {
  struct Case {
    std::function<std::string(UpdateHost&)> location;
    bool allow_local_http;
    std::string error;  // empty: the update is found
  };
  const Case cases[] = {
      {[](UpdateHost& h) { return h.server.url("/current.json"); }, true, ""},
      {[](UpdateHost&) { return "/current.json"; }, true, ""},
      {[](UpdateHost&) { return "https://updates.example/current.json"; }, true,
       "could not fetch the update manifest: redirect not allowed: https://updates.example/current.json"},
      {[](UpdateHost& h) { return "http://localhost:" + std::to_string(h.server.port()) + "/current.json"; }, true,
       "could not fetch the update manifest: redirect not allowed: http://localhost:"},
      {[](UpdateHost& h) { return h.server.url("/current.json"); }, false,
       "could not fetch the update manifest: redirect not allowed: http://127.0.0.1:"},
  };
  for (const auto& c : cases) {
    UpdateHost host;
    host.manifest_redirect = c.location(host);
    SCOPED_TRACE(*host.manifest_redirect);
    Installed installed;
    auto settings = settings_for(host, installed);
    settings.allow_local_http = c.allow_local_http;
    fw::UpdaterPlugin updater(settings);
    auto update = updater.check();
    if (c.error.empty()) {
      ASSERT_TRUE(update) << update.error();
      EXPECT_EQ((*update)["version"], "0.4.0");
      continue;
    }
    ASSERT_FALSE(update);
    EXPECT_EQ(update.error().substr(0, c.error.size()), c.error);
    EXPECT_EQ(host.server.requests().size(), 1u);  // nothing fetched from where it pointed
  }
}

TEST(Updater, AManifestNestedTooDeepIsRefused) {
  UpdateHost host;
  host.manifest_text = R"({"version":"0.4.0","notes":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
  Installed installed;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_FALSE(update);
  EXPECT_EQ(update.error(), "the update manifest is not valid");
}

TEST(Updater, NoUpdateWhenNotNewerOrWhenTheHostSaysSo) {
  UpdateHost host;
  Installed installed;
  for (const char* version : {"0.3.33", "0.3.9", "0.3.33-beta.1"}) {
    host.version = version;
    fw::UpdaterPlugin updater(settings_for(host, installed));
    auto update = updater.check();
    ASSERT_TRUE(update) << update.error();
    EXPECT_TRUE(update->is_null()) << version;
  }
  host.manifest_status = 204;
  fw::UpdaterPlugin updater(settings_for(host, installed));
  auto update = updater.check();
  ASSERT_TRUE(update);
  EXPECT_TRUE(update->is_null());
}

TEST(Updater, VersionsCompareAsSemver) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  for (const Case& c :
       {Case{"1.0.0", "1.0.0", 0}, Case{"1.0.1", "1.0.0", 1}, Case{"0.10.0", "0.9.9", 1},
        Case{"1.0.0-rc.1", "1.0.0", -1}, Case{"v2.0.0", "1.99.99", 1}, Case{"1.0.0+build", "1.0.0", 0}}) {
    auto a = fw::parse_semver(c.a);
    auto b = fw::parse_semver(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(fw::compare_semver(*a, *b), c.order) << c.a << " vs " << c.b;
  }
  EXPECT_FALSE(fw::parse_semver("1.0"));
  EXPECT_FALSE(fw::parse_semver("one.two.three"));
}

TEST(Updater, EndpointPlaceholdersAreFilled) {
  fw::UpdaterSettings settings;
  settings.target = "linux";
  settings.arch = "x86_64";
  settings.current_version = "0.3.33";
  EXPECT_EQ(fw::fill_endpoint("https://u.example/latest-{{target}}-{{arch}}.json?v={{current_version}}", settings),
            "https://u.example/latest-linux-x86_64.json?v=0.3.33");
}

}  // namespace
