// A table of named commands. Each entry reads its arguments first (on the
// calling thread) and yields a bound body; the body then runs at once, on
// the runtime's worker pool or blocking pool, or on an executor of the
// entry's own, as the entry says. A deferred entry's body runs at once and
// answers later, through the reply it is handed (dialogs, transfers that
// wait on a peer).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/bridge/invocation.h"

namespace fw {

class Runtime;

// Immediate: on the calling (main) thread. Async: on the worker pool.
// Blocking: an async command whose body waits on I/O or people (transfers,
// prompts); it runs on the blocking pool, or on the entry's own executor, so
// it cannot starve the workers. Deferred: the body runs on the calling
// thread and answers through the reply when it is done.
enum class CommandKind { Immediate, Async, Blocking, Deferred };

class CommandTable {
 public:
  using Body = std::function<base::Result<base::Json>()>;
  using Prepare = std::function<base::Result<Body>(const Invocation&)>;
  // Runs a task on some thread other than the caller's, later.
  using Executor = std::function<void(std::function<void()>)>;
  using DeferredBody = std::function<void(Reply)>;
  using PrepareDeferred = std::function<base::Result<DeferredBody>(const Invocation&)>;

  // Adding a name twice replaces the earlier entry. kind is not Deferred.
  void add(std::string name, CommandKind kind, Prepare prepare);
  // A Blocking entry whose bodies run on executor instead of the blocking
  // pool: for work that must stay on one thread and keep its order (a
  // database connection).
  void add(std::string name, Executor executor, Prepare prepare);
  void add_deferred(std::string name, PrepareDeferred prepare);
  bool contains(std::string_view name) const { return entries_.count(std::string(name)) > 0; }
  std::size_t size() const { return entries_.size(); }
  std::optional<CommandKind> kind_of(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted

  // False when the name is not in the table (the call is left unanswered
  // for the caller to reject). Otherwise reply is called exactly once.
  bool dispatch(const Invocation& call, const Reply& reply, Runtime& runtime) const;

 private:
  struct Entry {
    CommandKind kind;
    Prepare prepare;
    Executor executor;                 // Blocking entries only; empty means the blocking pool
    PrepareDeferred prepare_deferred;  // Deferred entries only
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace fw
