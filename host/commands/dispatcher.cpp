#include "host/commands/dispatcher.h"

#include <memory>

#include "framework/bridge/arg_reader.h"
#include "host/commands/host_info.h"

namespace host {
namespace {

// An entry whose arguments are read by `read` and whose body gets them.
template <typename Args, typename Read, typename Body>
fw::CommandTable::Prepare entry(Read read, Body body) {
  return [read, body](const fw::Invocation& call) -> fw::Result<fw::CommandTable::Body> {
    fw::ArgReader reader(call.command, call.args);
    Args args = read(reader);
    if (!reader.ok()) return reader.error();
    return fw::CommandTable::Body([body, args = std::move(args)]() -> fw::Result<fw::Json> { return body(args); });
  };
}

struct NoArgs {};
NoArgs no_args(fw::ArgReader&) { return {}; }

}  // namespace

fw::CommandTable build_command_table(fw::App** app) {
  (void)app;
  fw::CommandTable table;
  table.add("get_platform_info", fw::CommandKind::Immediate,
            entry<NoArgs>(no_args, [](const NoArgs&) -> fw::Result<fw::Json> { return get_platform_info(); }));
  return table;
}

fw::InvokeHandler make_dispatcher(fw::App** app) {
  auto table = std::make_shared<fw::CommandTable>(build_command_table(app));
  return [table, app](const fw::Invocation& call, const fw::Reply& reply) {
    if (!*app) return false;
    return table->dispatch(call, reply, (*app)->runtime());
  };
}

}  // namespace host
