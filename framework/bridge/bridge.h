// Turns a page's message into a command call and routes it.
//
// A message is the JSON text {"t": token, "cmd": name, "args": {...}}. The
// token is handed to the page's bridge script in the top frame only, so a
// message without it (a subframe, a forged post) is refused. The caller's
// window label and URI come from the backend, never from the message.
//
// Routing: "plugin:<name>|<cmd>" goes through the ACL to the plugin table;
// any other name is an application command, admitted only from the app's
// own origin (and the dev server in debug builds) and handed to the
// application's invoke handler.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/bridge/acl.h"
#include "framework/bridge/command_table.h"
#include "framework/bridge/invocation.h"

namespace fw {

class App;
class Runtime;

// Returns true when it took the call (and will reply), false for an unknown name.
using InvokeHandler = std::function<bool(const Invocation&, const Reply&)>;

struct OriginPolicy {
  Origin app;                 // e.g. app://localhost
  std::optional<Origin> dev;  // admitted for application commands and remote grants
  bool is_app(const Origin& o) const { return o == app; }
  bool is_dev(const Origin& o) const { return dev && *dev == o; }
};

// Messages the bridge answers itself rather than routing.
struct BridgeHooks {
  std::function<void(const std::string& label)> page_ready;
};

class Bridge {
 public:
  // Every call it routes carries app.
  Bridge(App& app, OriginPolicy policy, const Acl& acl, const CommandTable& plugin_commands, InvokeHandler app_handler,
         BridgeHooks hooks, Runtime& runtime);

  void handle(const std::string& window_label, std::string_view page_uri, std::string_view expected_token,
              std::string_view message, const Reply& reply) const;

  // The scopes the ACL grants a call of the plugin command from this window
  // and origin, as if the page had made it; the ACL's refusal otherwise.
  base::Result<Scopes> plugin_scopes(const std::string& window_label, const Origin& origin,
                                     const std::string& command) const;

 private:
  App& app_;
  OriginPolicy policy_;
  const Acl& acl_;
  const CommandTable& plugin_commands_;
  InvokeHandler app_handler_;
  BridgeHooks hooks_;
  Runtime& runtime_;
};

}  // namespace fw
