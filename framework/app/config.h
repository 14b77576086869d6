// The configuration an application hands to the framework when it is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "framework/app/window_spec.h"
#include "framework/assets/asset_table.h"
#include "framework/bridge/acl.h"

namespace fw {

struct PackageInfo {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string package_name;
  std::string description;
  std::string authors;
};

// How pages reach the host: the global object the bridge script defines and
// the script message handler it posts to. The application names them.
struct PageBridge {
  std::string global = "__HOST__";
  std::string handler = "host";
};

struct Config {
  PackageInfo package;
  std::vector<WindowSpec> windows;  // built at start, in order
  std::string asset_scheme = "app";
  const AssetTable* assets = nullptr;
  std::string content_security_policy;
  PageBridge page_bridge;
  // Debug builds: the development server's address. Its origin is admitted
  // for application commands; windows load their pages from it only when
  // load_from_dev_url is set.
  std::optional<std::string> dev_url;
  bool load_from_dev_url = false;
  base::Json plugins = base::Json::object();  // settings per plugin name
  Acl acl;
};

}  // namespace fw
