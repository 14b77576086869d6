// Building blocks for command-table entries: arguments are read into a
// struct before the body runs, so a bad argument never reaches a body.
#pragma once

#include <utility>

#include "framework/bridge/arg_reader.h"
#include "framework/bridge/command_table.h"

namespace host {

struct NoArgs {};
inline NoArgs no_args(fw::ArgReader&) { return {}; }

// read: (fw::ArgReader&) -> Args; body: (const Args&) -> fw::Result<fw::Json>.
template <typename Args, typename Read, typename Body>
fw::CommandTable::Prepare command(Read read, Body body) {
  return [read, body](const fw::Invocation& call) -> fw::Result<fw::CommandTable::Body> {
    fw::ArgReader reader(call.command, call.args);
    Args args = read(reader);
    if (!reader.ok()) return reader.error();
    return fw::CommandTable::Body([body, args = std::move(args)]() -> fw::Result<fw::Json> { return body(args); });
  };
}

// A command without arguments.
template <typename Body>
fw::CommandTable::Prepare command(Body body) {
  return command<NoArgs>(no_args, [body](const NoArgs&) { return body(); });
}

}  // namespace host
