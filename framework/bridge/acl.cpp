#include "framework/bridge/acl.h"

namespace fw {

std::string plugin_of(const std::string& command) {
  static constexpr std::string_view prefix = "plugin:";
  if (command.rfind(prefix, 0) != 0) return {};
  auto bar = command.find('|');
  if (bar == std::string::npos) return {};
  return command.substr(prefix.size(), bar - prefix.size());
}

base::Result<Scopes> Acl::admit(const std::string& window_label, bool local_origin, const Origin& origin,
                                const std::string& command) const {
  bool admitted = false;
  Scopes scopes;
  for (const auto& capability : capabilities) {
    if (!capability.windows.count(window_label)) continue;
    bool origin_ok = local_origin ? capability.local : false;
    if (!local_origin) {
      for (const auto& remote : capability.remote) origin_ok = origin_ok || remote == origin;
    }
    if (!origin_ok) continue;
    for (const auto& grant : capability.grants) {
      if (grant.command != command) continue;
      admitted = true;
      if (grant.scope) {
        auto it = command_scopes.find(*grant.scope);
        if (it != command_scopes.end())
          for (const auto& entry : it->second) scopes.allow.push_back(entry);
      }
    }
  }
  if (!admitted) return base::Error{"Command " + command + " not allowed by ACL"};
  auto global = global_scopes.find(plugin_of(command));
  if (global != global_scopes.end())
    for (const auto& entry : global->second) scopes.allow.push_back(entry);
  return scopes;
}

}  // namespace fw
