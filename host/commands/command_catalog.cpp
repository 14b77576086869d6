#include "host/commands/command_catalog.h"

namespace host {

const CommandSpec* find_command_spec(std::string_view name) {
  for (const auto& spec : command_catalog())
    if (name == spec.name) return &spec;
  return nullptr;
}

bool kind_fits(Runs runs, fw::CommandKind kind) {
  if (runs == Runs::S) return kind == fw::CommandKind::Immediate;
  return kind != fw::CommandKind::Immediate;
}

std::vector<std::string> catalog_mismatches(const fw::CommandTable& table) {
  std::vector<std::string> problems;
  for (const auto& spec : command_catalog())
    if (!table.kind_of(spec.name))
      problems.push_back(spec.name + std::string(" is in the contract but not registered"));
  for (const auto& name : table.names()) {
    const CommandSpec* spec = find_command_spec(name);
    if (!spec)
      problems.push_back(name + " is not an application command");
    else if (!kind_fits(spec->runs, *table.kind_of(name)))
      problems.push_back(name + std::string(" must run ") +
                         (spec->runs == Runs::S ? "at once on the main thread" : "on the asynchronous runtime"));
  }
  return problems;
}

}  // namespace host
