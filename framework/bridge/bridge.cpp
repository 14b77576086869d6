#include "framework/bridge/bridge.h"

#include "base/log.h"
#include "framework/bridge/untrusted_json.h"

namespace fw {

Bridge::Bridge(App& app, OriginPolicy policy, const Acl& acl, const CommandTable& plugin_commands,
               InvokeHandler app_handler, BridgeHooks hooks, Runtime& runtime)
    : app_(app),
      policy_(std::move(policy)),
      acl_(acl),
      plugin_commands_(plugin_commands),
      app_handler_(std::move(app_handler)),
      hooks_(std::move(hooks)),
      runtime_(runtime) {}

void Bridge::handle(const std::string& window_label, std::string_view page_uri, std::string_view expected_token,
                    std::string_view message, const Reply& reply) const {
  if (nests_deeper_than(message)) {
    reply(base::Error{"invalid arguments: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
    return;
  }
  base::Json parsed = base::Json::parse(message, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string()) {
    reply(base::Error{"invalid bridge message"});
    return;
  }
  auto token = parsed.find("t");
  if (expected_token.empty() || token == parsed.end() || !token->is_string() ||
      token->get_ref<const std::string&>() != expected_token) {
    base::log_err("[Bridge] refused a message without the page token from window " + window_label);
    reply(base::Error{"bridge message refused"});
    return;
  }

  Invocation call;
  call.command = parsed["cmd"].get<std::string>();
  call.window_label = window_label;
  call.app = &app_;
  auto args = parsed.find("args");
  call.args = (args != parsed.end() && args->is_object()) ? std::move(*args) : base::Json::object();

  auto origin = parse_origin(page_uri);
  if (!origin) {
    reply(base::Error{"Command " + call.command + " not allowed from this page"});
    return;
  }
  call.origin = *origin;
  bool local = policy_.is_app(call.origin);

  if (call.command == "__ready__") {
    if (hooks_.page_ready) hooks_.page_ready(window_label);
    reply(base::Json(nullptr));
    return;
  }

  if (!plugin_of(call.command).empty()) {
    auto scopes = plugin_scopes(window_label, call.origin, call.command);
    if (!scopes) {
      reply(base::Error{scopes.error()});
      return;
    }
    call.scopes = std::move(scopes.value());
    if (!plugin_commands_.dispatch(call, reply, runtime_)) reply(base::Error{"Command " + call.command + " not found"});
    return;
  }

  if (!local && !policy_.is_dev(call.origin)) {
    reply(base::Error{"Command " + call.command + " not allowed from origin " + call.origin.to_string()});
    return;
  }
  if (!app_handler_ || !app_handler_(call, reply)) reply(base::Error{"Command " + call.command + " not found"});
}

base::Result<Scopes> Bridge::plugin_scopes(const std::string& window_label, const Origin& origin,
                                           const std::string& command) const {
  return acl_.admit(window_label, policy_.is_app(origin), origin, command);
}

}  // namespace fw
