// The updater plugin: asks the update endpoints for a manifest, downloads
// the package it names for this platform, checks the package's minisign
// signature against the configured key, and replaces the executable with it
// in one rename. Nothing is written where the app lives before the check passes.
// The signature's trusted comment names the version and the size: a manifest
// that announces another version, or a size it does not sign, is refused, and
// a download stops at the signed size. Downloads a stopped run left behind are
// removed when the plugin starts.
//
// Commands (all on the blocking pool): check → null or {rid, currentVersion,
// version, date, body, rawJson}; download, install, download_and_install
// {rid}. Download progress goes to the calling window as "updater://progress"
// {rid, event: "Started" {contentLength} | "Progress" {chunkLength} | "Finished"}.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "framework/app/plugin.h"

namespace fw {

struct UpdaterSettings {
  std::vector<std::string> endpoints;  // may hold {{target}}, {{arch}} and {{current_version}}
  std::string pubkey;
  std::string current_version;
  std::string target = "linux";
  std::string arch;          // the CPU's name, e.g. "x86_64"
  std::string install_path;  // the executable to replace
  // Package addresses must be https; plain http is admitted only on this
  // machine (a local stand-in of the update host) when this is set, which a
  // release build never does.
  bool allow_local_http = false;
  // The hidden download beside the executable: <prefix>XXXXXX.
  std::string temp_file_prefix = ".update-";
  // No package is larger, whatever its signature says.
  std::uint64_t max_package_bytes = std::uint64_t{1} << 30;
  // A manifest is a few hundred bytes: no larger answer is read, and the whole
  // check (every endpoint, every redirect) ends within the time limit.
  std::size_t max_manifest_bytes = std::size_t{1} << 20;
  long check_timeout_ms = 30'000;
};

struct SemVer {
  long major = 0, minor = 0, patch = 0;
  std::string pre;
};
std::optional<SemVer> parse_semver(std::string text);
int compare_semver(const SemVer& a, const SemVer& b);

std::string fill_endpoint(std::string endpoint, const UpdaterSettings& settings);

// What a build without a valid update key answers to every check: it could
// not verify any package, so it offers none.
inline constexpr const char* kUpdatesUnavailable = "Updates are not available in this build";

class UpdaterPlugin final : public Plugin {
 public:
  // Settings not given here are read from the configuration's "updater"
  // entry (endpoints, pubkey) and the package version when the app is built.
  explicit UpdaterPlugin(UpdaterSettings settings) : settings_(std::move(settings)) {}

  std::string name() const override { return "updater"; }
  void register_commands(CommandTable& table) override;
  base::Result<void> init(App& app) override;

  // Whether this build can verify packages (it has a valid key).
  bool available() const;
  base::Result<base::Json> check();
  base::Result<void> download(int rid, const std::string& window_label);
  base::Result<void> install(int rid);
  // Removes downloads beside the executable that an earlier run did not finish.
  void remove_stale_downloads() const;

 private:
  struct Pending {
    std::string version, url, signature;
    std::uint64_t size = 0;  // as signed
    std::string downloaded_path;
  };
  App* app_ = nullptr;
  UpdaterSettings settings_;
  std::mutex mutex_;  // guards pending_ and next_rid_
  std::map<int, Pending> pending_;
  int next_rid_ = 1;
};

}  // namespace fw
