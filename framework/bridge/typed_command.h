// Building blocks for command-table entries: arguments are read into a
// struct before the body runs, so a bad argument never reaches a body.
//
// read: (ArgReader&) -> Args. body: (const Args&) or (const Args&, const
// CallInfo&) -> Result<Json>; a deferred body also takes the Reply and
// answers through it when it is done.
#pragma once

#include <type_traits>
#include <utility>

#include "framework/bridge/arg_reader.h"
#include "framework/bridge/command_table.h"

namespace fw {

// Who made a call, what the ACL admitted and the application it reached,
// without its arguments (which may be large and are already read). A body
// reaches the application's state and events through app, never a global.
struct CallInfo {
  std::string command;
  std::string window_label;
  Origin origin;
  Scopes scopes;
  App* app = nullptr;  // outlives every call: the application ends its pools before it goes
};

inline CallInfo call_info(const Invocation& call) {
  return CallInfo{call.command, call.window_label, call.origin, call.scopes, call.app};
}

struct NoArgs {};
inline NoArgs no_args(ArgReader&) { return {}; }

template <typename Args, typename Read, typename Body>
CommandTable::Prepare typed_command(Read read, Body body) {
  return [read = std::move(read), body = std::move(body)](const Invocation& call) -> base::Result<CommandTable::Body> {
    ArgReader reader(call.command, call.args);
    Args args = read(reader);
    if (!reader.ok()) return reader.error();
    if constexpr (std::is_invocable_v<Body, const Args&, const CallInfo&>) {
      return CommandTable::Body([body, args = std::move(args), info = call_info(call)]() -> base::Result<base::Json> {
        return body(args, info);
      });
    } else {
      return CommandTable::Body([body, args = std::move(args)]() -> base::Result<base::Json> { return body(args); });
    }
  };
}

template <typename Args, typename Read, typename Body>
CommandTable::PrepareDeferred deferred_command(Read read, Body body) {
  return [read = std::move(read),
          body = std::move(body)](const Invocation& call) -> base::Result<CommandTable::DeferredBody> {
    ArgReader reader(call.command, call.args);
    Args args = read(reader);
    if (!reader.ok()) return reader.error();
    return CommandTable::DeferredBody(
        [body, args = std::move(args), info = call_info(call)](Reply reply) { body(args, info, std::move(reply)); });
  };
}

}  // namespace fw
