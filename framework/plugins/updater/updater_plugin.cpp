#include "framework/plugins/updater/updater_plugin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/log.h"
#include "framework/app/app.h"
#include "framework/bridge/arg_reader.h"
#include "framework/bridge/origin.h"
#include "framework/bridge/untrusted_json.h"
#include "framework/net/http_client.h"
#include "framework/plugins/updater/minisign.h"
#include "framework/plugins/updater/signed_release.h"

namespace fw {
namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

CommandTable::Prepare rid_command(std::function<base::Result<base::Json>(int rid, const std::string& label)> body) {
  return [body](const Invocation& call) -> base::Result<CommandTable::Body> {
    ArgReader args(call.command, call.args);
    auto rid = args.required<std::int64_t>("rid");
    if (!args.ok()) return args.error();
    return CommandTable::Body([body, rid, label = call.window_label] { return body(static_cast<int>(rid), label); });
  };
}

// A package is code the app will run, and the manifest names it: both travel
// over https, except from a stand-in on this machine when the settings allow one.
bool is_update_address(const std::string& url, bool allow_local_http) {
  auto origin = parse_origin(url);
  if (!origin) return false;
  if (origin->scheme == "https") return true;
  bool local = origin->host == "127.0.0.1" || origin->host == "localhost" || origin->host == "::1";
  return allow_local_http && origin->scheme == "http" && local;
}

// The announced length, or null when it is missing or not a number that fits.
base::Json content_length(const net::HttpResponseHead& response) {
  auto text = response.header("content-length");
  if (!text) return nullptr;
  std::uint64_t length = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), length);
  if (error != std::errc() || end != text->data() + text->size()) return nullptr;
  return length;
}

}  // namespace

std::optional<SemVer> parse_semver(std::string text) {
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.erase(0, 1);
  SemVer version;
  auto plus = text.find('+');
  if (plus != std::string::npos) text.erase(plus);
  auto dash = text.find('-');
  if (dash != std::string::npos) {
    version.pre = text.substr(dash + 1);
    text.erase(dash);
  }
  char tail = 0;
  if (std::sscanf(text.c_str(), "%ld.%ld.%ld%c", &version.major, &version.minor, &version.patch, &tail) != 3)
    return std::nullopt;
  return version;
}

int compare_semver(const SemVer& a, const SemVer& b) {
  if (a.major != b.major) return a.major < b.major ? -1 : 1;
  if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
  if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
  if (a.pre == b.pre) return 0;
  if (a.pre.empty()) return 1;  // a release is newer than its pre-releases
  if (b.pre.empty()) return -1;
  return a.pre < b.pre ? -1 : 1;
}

std::string fill_endpoint(std::string endpoint, const UpdaterSettings& settings) {
  replace_all(endpoint, "{{target}}", settings.target);
  replace_all(endpoint, "{{arch}}", settings.arch);
  replace_all(endpoint, "{{current_version}}", settings.current_version);
  return endpoint;
}

base::Result<void> UpdaterPlugin::init(App& app) {
  app_ = &app;
  const base::Json& config =
      app.config().plugins.contains("updater") ? app.config().plugins["updater"] : base::Json::object();
  if (settings_.endpoints.empty() && config.contains("endpoints"))
    for (const auto& endpoint : config["endpoints"]) settings_.endpoints.push_back(endpoint.get<std::string>());
  if (settings_.pubkey.empty() && config.contains("pubkey")) settings_.pubkey = config["pubkey"].get<std::string>();
  if (settings_.current_version.empty()) settings_.current_version = app.config().package.version;
  remove_stale_downloads();
  // Said once here; every check then answers the same without asking anyone.
  if (!available()) base::log_out(std::string("[Updater] ") + kUpdatesUnavailable);
  return {};
}

void UpdaterPlugin::remove_stale_downloads() const {
  if (settings_.install_path.empty() || settings_.temp_file_prefix.empty()) return;
  std::error_code error;
  auto folder = std::filesystem::path(settings_.install_path).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(settings_.temp_file_prefix, 0) != 0 || !entry.is_regular_file(error)) continue;
    std::filesystem::remove(entry.path(), error);
    base::log_out("[Updater] removed an unfinished download: " + name);
  }
}

bool UpdaterPlugin::available() const { return static_cast<bool>(minisign::parse_public_key(settings_.pubkey)); }

void UpdaterPlugin::register_commands(CommandTable& table) {
  table.add("plugin:updater|check", CommandKind::Blocking,
            [this](const Invocation&) -> base::Result<CommandTable::Body> {
              return CommandTable::Body([this] { return check(); });
            });
  table.add("plugin:updater|download", CommandKind::Blocking,
            rid_command([this](int rid, const std::string& label) -> base::Result<base::Json> {
              auto done = download(rid, label);
              if (!done) return base::Error{done.error()};
              return base::Json(nullptr);
            }));
  table.add("plugin:updater|install", CommandKind::Blocking,
            rid_command([this](int rid, const std::string&) -> base::Result<base::Json> {
              auto done = install(rid);
              if (!done) return base::Error{done.error()};
              return base::Json(nullptr);
            }));
  table.add("plugin:updater|download_and_install", CommandKind::Blocking,
            rid_command([this](int rid, const std::string& label) -> base::Result<base::Json> {
              auto downloaded = download(rid, label);
              if (!downloaded) return base::Error{downloaded.error()};
              auto installed = install(rid);
              if (!installed) return base::Error{installed.error()};
              return base::Json(nullptr);
            }));
}

base::Result<base::Json> UpdaterPlugin::check() {
  auto key = minisign::parse_public_key(settings_.pubkey);
  if (!key) return base::Error{kUpdatesUnavailable};
  auto current = parse_semver(settings_.current_version);
  if (!current) return base::Error{"invalid current version: " + settings_.current_version};
  std::string last_error = "no update endpoint is configured";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.check_timeout_ms);
  for (const auto& endpoint : settings_.endpoints) {
    std::string url = fill_endpoint(endpoint, settings_);
    net::HttpRequest request{.url = url, .headers = {{"Accept", "application/json"}}};
    auto time_left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    request.total_timeout_ms = std::max(1L, static_cast<long>(time_left.count()));
    request.allow_redirect = [this, host = parse_origin(url)](const std::string& next) {
      auto origin = parse_origin(next);
      return host && origin && origin->host == host->host && is_update_address(next, settings_.allow_local_http);
    };
    auto response = net::fetch(request, settings_.max_manifest_bytes);
    if (!response) {
      last_error = "could not fetch the update manifest: " + response.error();
      continue;
    }
    if (response->head.status == 204) return base::Json(nullptr);
    if (response->head.status != 200) {
      last_error = "the update manifest request failed with status " + std::to_string(response->head.status);
      continue;
    }
    base::Json manifest = parse_untrusted_json(response->body);
    if (!manifest.is_object() || !manifest.contains("version") || !manifest["version"].is_string())
      return base::Error{"the update manifest is not valid"};
    auto version = parse_semver(manifest["version"].get<std::string>());
    if (!version) return base::Error{"the update manifest is not valid"};
    if (compare_semver(*version, *current) <= 0) return base::Json(nullptr);

    base::Json entry = manifest;
    if (manifest.contains("platforms")) {
      std::string platform = settings_.target + "-" + settings_.arch;
      if (!manifest["platforms"].is_object() || !manifest["platforms"].contains(platform))
        return base::Error{"the update manifest has no package for " + platform};
      entry = manifest["platforms"][platform];
    }
    if (!entry.is_object() || !entry.contains("url") || !entry["url"].is_string() || !entry.contains("signature") ||
        !entry["signature"].is_string())
      return base::Error{"the update manifest is not valid"};
    std::string package_url = entry["url"].get<std::string>();
    if (!is_update_address(package_url, settings_.allow_local_http))
      return base::Error{"the update package must be served over https"};
    // A signature from another key is refused now, before anything is downloaded.
    auto signature = minisign::parse_signature(entry["signature"].get<std::string>());
    if (!signature) return base::Error{signature.error()};
    if (signature->key_id != key->key_id) return base::Error{"the update was signed with another key"};
    // The version and size the manifest announces must be the ones signed.
    if (auto vouched = minisign::verify_trusted_comment(*key, *signature); !vouched)
      return base::Error{vouched.error()};
    auto release = read_signed_release(signature->trusted_comment);
    if (!release) return base::Error{release.error()};
    const std::string announced = manifest["version"].get<std::string>();
    if (release->version != announced)
      return base::Error{"the update's signed version " + release->version + " is not the announced " + announced};
    if (entry.contains("size") && !(entry["size"].is_number_unsigned() && entry["size"] == release->size))
      return base::Error{"the update's signed size is not the announced one"};
    if (release->size > settings_.max_package_bytes) return base::Error{"the update is too large"};

    int rid;
    {
      std::lock_guard lock(mutex_);
      rid = next_rid_++;
      pending_[rid] = Pending{announced, package_url, entry["signature"].get<std::string>(), release->size, ""};
    }
    base::Json result;
    result["rid"] = rid;
    result["currentVersion"] = settings_.current_version;
    result["version"] = manifest["version"];
    result["date"] = manifest.contains("pub_date") ? manifest["pub_date"] : base::Json(nullptr);
    result["body"] = manifest.contains("notes") ? manifest["notes"] : base::Json(nullptr);
    result["rawJson"] = manifest;
    return result;
  }
  return base::Error{last_error};
}

base::Result<void> UpdaterPlugin::download(int rid, const std::string& window_label) {
  Pending pending;
  {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(rid);
    if (it == pending_.end()) return base::Error{"unknown update"};
    pending = it->second;
  }
  auto key = minisign::parse_public_key(settings_.pubkey);
  auto signature = minisign::parse_signature(pending.signature);
  if (!key || !signature) return base::Error{"the update's signature is not valid"};

  // Downloaded beside the executable so that installing is one rename.
  std::string folder = std::filesystem::path(settings_.install_path).parent_path().string();
  std::string temp = folder + "/" + settings_.temp_file_prefix + "XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return base::Error{std::string("cannot write the update: ") + std::strerror(errno)};
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    std::string reason = std::strerror(errno);
    close(fd);
    std::remove(temp.c_str());
    return base::Error{"cannot write the update: " + reason};
  }

  auto progress = [this, rid, &window_label](const char* event, base::Json data) {
    if (app_)
      app_->emit_to(window_label, "updater://progress", base::Json{{"rid", rid}, {"event", event}, {"data", data}});
  };
  bool started = false;
  bool write_failed = false;
  bool too_large = false;
  std::uint64_t received = 0;
  net::HttpRequest request{.url = pending.url};
  request.allow_redirect = [this](const std::string& url) {
    return is_update_address(url, settings_.allow_local_http);
  };
  auto head = net::perform(
      request,
      [&](const char* data, std::size_t size) {
        // Never more than was signed: a host that sends on fills no disk.
        if (size > pending.size - received) {
          too_large = true;
          return false;
        }
        received += size;
        if (std::fwrite(data, 1, size, file) != size) {
          write_failed = true;
          return false;
        }
        progress("Progress", base::Json{{"chunkLength", size}});
        return true;
      },
      [&](const net::HttpResponseHead& response) {
        started = true;
        progress("Started", base::Json{{"contentLength", content_length(response)}});
      });
  bool closed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  closed = std::fclose(file) == 0 && closed;
  auto discard = [&](std::string message) -> base::Result<void> {
    std::remove(temp.c_str());
    return base::Error{std::move(message)};
  };
  if (too_large) return discard("the update is larger than its signed size");
  if (!head) return discard("the update download failed: " + head.error());
  if (write_failed || !closed) return discard("cannot write the update");
  if (head->status != 200) return discard("the update download failed with status " + std::to_string(head->status));
  if (received != pending.size) return discard("the update is smaller than its signed size");
  if (!started) progress("Started", base::Json{{"contentLength", 0}});
  auto verified = minisign::verify_file(*key, *signature, temp);
  if (!verified) return discard("the update was refused: " + verified.error());
  progress("Finished", base::Json(nullptr));
  std::lock_guard lock(mutex_);
  if (!pending_[rid].downloaded_path.empty()) std::remove(pending_[rid].downloaded_path.c_str());
  pending_[rid].downloaded_path = temp;
  return {};
}

base::Result<void> UpdaterPlugin::install(int rid) {
  std::string path;
  {
    std::lock_guard lock(mutex_);
    auto it = pending_.find(rid);
    if (it == pending_.end() || it->second.downloaded_path.empty())
      return base::Error{"the update has not been downloaded"};
    path = it->second.downloaded_path;
    pending_.erase(it);
  }
  if (chmod(path.c_str(), 0755) != 0 || std::rename(path.c_str(), settings_.install_path.c_str()) != 0) {
    std::string reason = std::strerror(errno);
    std::remove(path.c_str());
    return base::Error{"cannot install the update: " + reason};
  }
  base::log_out("[Updater] installed the update at " + settings_.install_path);
  return {};
}

}  // namespace fw
