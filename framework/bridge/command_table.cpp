#include "framework/bridge/command_table.h"

#include "framework/runtime/runtime.h"

namespace fw {

void CommandTable::add(std::string name, CommandKind kind, Prepare prepare) {
  entries_[std::move(name)] = Entry{kind, std::move(prepare), {}};
}

void CommandTable::add(std::string name, Executor executor, Prepare prepare) {
  entries_[std::move(name)] = Entry{CommandKind::Blocking, std::move(prepare), std::move(executor)};
}

std::optional<CommandKind> CommandTable::kind_of(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

bool CommandTable::dispatch(const Invocation& call, const Reply& reply, Runtime& runtime) const {
  auto it = entries_.find(call.command);
  if (it == entries_.end()) return false;
  auto body = it->second.prepare(call);
  if (!body) {
    reply(Error{body.error()});
    return true;
  }
  if (it->second.kind == CommandKind::Immediate) {
    reply(body.value()());
  } else if (it->second.executor) {
    it->second.executor([body = std::move(body.value()), reply] { reply(body()); });
  } else if (it->second.kind == CommandKind::Async) {
    runtime.spawn([body = std::move(body.value()), reply] { reply(body()); });
  } else {
    runtime.spawn_blocking([body = std::move(body.value()), reply] { reply(body()); });
  }
  return true;
}

}  // namespace fw
