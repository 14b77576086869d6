// Which plugin commands a page may call. Deny by default: a plugin command
// runs only when a capability names the calling window's label, admits the
// page's origin and grants the command. Application commands are not
// governed here; the bridge admits them from the app's own origin only.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "framework/bridge/origin.h"

namespace fw {

struct CommandGrant {
  std::string command;       // full name, e.g. "plugin:fs|read_file"
  std::optional<int> scope;  // index into Acl::command_scopes
};

struct Capability {
  std::set<std::string> windows;  // exact labels
  bool local = true;              // pages served from the app's own assets
  std::vector<Origin> remote;     // other origins admitted (e.g. a dev server)
  std::vector<CommandGrant> grants;
};

// The allow-list entries that apply to one admitted call: the scopes of the
// matching grants plus the plugin's global scope. Plugins interpret entries.
struct Scopes {
  std::vector<base::Json> allow;
  bool empty() const { return allow.empty(); }
};

class Acl {
 public:
  std::vector<Capability> capabilities;
  std::map<int, base::Json> command_scopes;         // scope number -> array of entries
  std::map<std::string, base::Json> global_scopes;  // plugin name -> array of entries

  // The admitted call's scopes, or "Command {} not allowed by ACL".
  base::Result<Scopes> admit(const std::string& window_label, bool local_origin, const Origin& origin,
                             const std::string& command) const;
};

// "plugin:fs|read_file" -> "fs"; empty for application commands.
std::string plugin_of(const std::string& command);

}  // namespace fw
