#include "framework/bridge/command_table.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string_view>

#include "base/log.h"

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

namespace {

// A body that throws answers its caller with a fixed text and leaves the
// process running: one faulty command must not end every window's session.
// What was thrown goes to the log only; it may name paths or data.
base::Error internal_error(const std::string& command, std::string_view what) {
  base::log_err("[Commands] " + command + " threw: " + std::string(what));
  return base::Error{"internal error in " + command};
}

template <typename F>
auto guarded(const std::string& command, F&& run) -> decltype(run()) {
  try {
    return run();
  } catch (const std::exception& e) {
    return internal_error(command, e.what());
  } catch (...) {
    return internal_error(command, "an exception that is not a std::exception");
  }
}

// Runs the body and replies once with what it gave, or with the internal
// error when it threw.
std::function<void()> answering(std::string command, CommandTable::Body body, Reply reply) {
  return [command = std::move(command), body = std::move(body), reply = std::move(reply)] {
    reply(guarded(command, body));
  };
}

}  // namespace

bool CommandTable::dispatch(const Invocation& call, const Reply& reply, Runtime& runtime) const {
  auto it = entries_.find(call.command);
  if (it == entries_.end()) return false;
  const Entry& entry = it->second;
  if (entry.kind == CommandKind::Deferred) {
    run_deferred(entry, call, reply);
    return true;
  }
  auto body = guarded(call.command, [&] { return entry.prepare(call); });
  if (!body) {
    reply(base::Error{body.error()});
    return true;
  }
  auto run = answering(call.command, std::move(body.value()), reply);
  switch (entry.kind) {
    case CommandKind::Immediate:
      run();
      break;
    case CommandKind::Async:
      runtime.spawn(std::move(run));
      break;
    case CommandKind::Blocking:
      if (entry.executor)
        entry.executor(std::move(run));
      else
        runtime.spawn_blocking(std::move(run));
      break;
    case CommandKind::Deferred:
      break;
  }
  return true;
}

// A deferred body answers later through the reply it holds, so a throw is
// answered only when the body has not answered yet; the reply stays
// once-only either way.
void CommandTable::run_deferred(const Entry& entry, const Invocation& call, const Reply& reply) {
  auto body = guarded(call.command, [&] { return entry.prepare_deferred(call); });
  if (!body) {
    reply(base::Error{body.error()});
    return;
  }
  auto answered = std::make_shared<std::atomic<bool>>(false);
  Reply once = [answered, reply](base::Result<base::Json> result) {
    if (!answered->exchange(true)) reply(std::move(result));
  };
  auto ran = guarded(call.command, [&]() -> base::Result<base::Json> {
    body.value()(once);
    return base::Json();
  });
  if (!ran) once(base::Error{ran.error()});
}

}  // namespace fw
