// The contract between the interface and the host's own commands: every
// command's exact name, where its body runs (S: at once on the main thread;
// A: on the asynchronous runtime), and the camelCase keys of its arguments
// with their types. The list itself is generated from contract/host.contract;
// the bodies live in their areas, which add their entries to the table
// (register_<area>_commands), and this list is what each entry is held to, by
// the dispatcher at start and by the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/bridge/command_table.h"

namespace host {

enum class Runs { S, A };

enum class ArgType {
  Boolean,
  String,
  StringOrNull,  // may be absent or null
  Number,
  Array,
};

struct ArgSpec {
  const char* key;
  ArgType type;
};

struct CommandSpec {
  const char* name;
  Runs runs;
  std::vector<ArgSpec> args;
};

const std::vector<CommandSpec>& command_catalog();
const CommandSpec* find_command_spec(std::string_view name);

// The names of every event of the contract (host::event in contract/host_events.h
// holds them as constants).
const std::vector<std::string_view>& event_catalog();

// Whether an entry's kind runs its body as the catalog says: S is answered
// at once; A on the runtime's pools (or answered later by the body itself).
bool kind_fits(Runs runs, fw::CommandKind kind);

// One line per command of the catalog the table lacks, and per entry of the
// table that is not in the catalog or runs elsewhere.
std::vector<std::string> catalog_mismatches(const fw::CommandTable& table);

}  // namespace host
