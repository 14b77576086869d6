#include "framework/bridge/command_table.h"

#include <algorithm>

#include "framework/runtime/runtime.h"

namespace fw {

void CommandTable::add(std::string name, CommandKind kind, Prepare prepare) {
  entries_[std::move(name)] = Entry{kind, std::move(prepare), {}, {}};
}

void CommandTable::add(std::string name, Executor executor, Prepare prepare) {
  entries_[std::move(name)] = Entry{CommandKind::Blocking, std::move(prepare), std::move(executor), {}};
}

void CommandTable::add_deferred(std::string name, PrepareDeferred prepare) {
  entries_[std::move(name)] = Entry{CommandKind::Deferred, {}, {}, std::move(prepare)};
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<CommandKind> CommandTable::kind_of(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

bool CommandTable::dispatch(const Invocation& call, const Reply& reply, Runtime& runtime) const {
  auto it = entries_.find(call.command);
  if (it == entries_.end()) return false;
  if (it->second.kind == CommandKind::Deferred) {
    auto body = it->second.prepare_deferred(call);
    if (!body)
      reply(base::Error{body.error()});
    else
      body.value()(reply);
    return true;
  }
  auto body = it->second.prepare(call);
  if (!body) {
    reply(base::Error{body.error()});
    return true;
  }
  switch (it->second.kind) {
    case CommandKind::Immediate:
      reply(body.value()());
      break;
    case CommandKind::Async:
      runtime.spawn([body = std::move(body.value()), reply] { reply(body()); });
      break;
    case CommandKind::Blocking:
      if (it->second.executor)
        it->second.executor([body = std::move(body.value()), reply] { reply(body()); });
      else
        runtime.spawn_blocking([body = std::move(body.value()), reply] { reply(body()); });
      break;
    case CommandKind::Deferred:
      break;
  }
  return true;
}

}  // namespace fw
