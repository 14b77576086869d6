// A table of named commands. Each entry reads its arguments first (on the
// calling thread) and yields a bound body; the body then runs at once or on
// the runtime's worker pool, as the entry's kind says, or on an executor of
// the entry's own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/bridge/invocation.h"

namespace fw {

class Runtime;

// Immediate: on the calling (main) thread. Async: on the worker pool.
// Blocking: an async command whose body waits on I/O or people (transfers,
// prompts); it runs on the blocking pool, or on the entry's own executor, so
// it cannot starve the workers.
enum class CommandKind { Immediate, Async, Blocking };

class CommandTable {
 public:
  using Body = std::function<Result<Json>()>;
  using Prepare = std::function<Result<Body>(const Invocation&)>;
  // Runs a task on some thread other than the caller's, later.
  using Executor = std::function<void(std::function<void()>)>;

  // Adding a name twice replaces the earlier entry.
  void add(std::string name, CommandKind kind, Prepare prepare);
  // A Blocking entry whose bodies run on executor instead of the blocking
  // pool: for work that must stay on one thread and keep its order (a
  // database connection).
  void add(std::string name, Executor executor, Prepare prepare);
  bool contains(std::string_view name) const { return entries_.count(std::string(name)) > 0; }
  std::size_t size() const { return entries_.size(); }
  std::optional<CommandKind> kind_of(std::string_view name) const;

  // False when the name is not in the table (the call is left unanswered
  // for the caller to reject). Otherwise reply is called exactly once.
  bool dispatch(const Invocation& call, const Reply& reply, Runtime& runtime) const;

 private:
  struct Entry {
    CommandKind kind;
    Prepare prepare;
    Executor executor;  // Async entries only; empty means the worker pool
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace fw
