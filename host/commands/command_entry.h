// Building blocks for command-table entries: arguments are read into a
// struct before the body runs, so a bad argument never reaches a body.
#pragma once

#include <type_traits>
#include <utility>

#include "framework/bridge/typed_command.h"

namespace host {

using NoArgs = fw::NoArgs;
using fw::no_args;

// read: (fw::ArgReader&) -> Args; body: (const Args&) or (const Args&, const
// fw::CallInfo&) -> base::Result<base::Json>. The call info carries the application.
template <typename Args, typename Read, typename Body>
fw::CommandTable::Prepare command(Read read, Body body) {
  return fw::typed_command<Args>(std::move(read), std::move(body));
}

// A command without arguments; body: () or (const fw::CallInfo&) -> base::Result<base::Json>.
template <typename Body>
fw::CommandTable::Prepare command(Body body) {
  if constexpr (std::is_invocable_v<Body, const fw::CallInfo&>)
    return command<NoArgs>(no_args, [body](const NoArgs&, const fw::CallInfo& call) { return body(call); });
  else
    return command<NoArgs>(no_args, [body](const NoArgs&) { return body(); });
}

}  // namespace host
