#!/usr/bin/env node
// Turns contract/host.contract into the host's C++ catalog and the pages' TypeScript
// types. Usage:
//   node contract/generate.mjs --cpp <dir>    writes host_contract.cpp and host_events.h
//   node contract/generate.mjs --ts <file>    writes the TypeScript module
// A file is rewritten only when its text changes, so builds stay incremental.
import { mkdirSync, readFileSync, writeFileSync, existsSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const self = fileURLToPath(import.meta.url);
const here = dirname(self);
export const CONTRACT_FILE = join(here, "host.contract");
const WEB_SRC = resolve(here, "..", "web", "src");
const KINDS = ["boolean", "string", "number", "array"];
const CPP_ARG_TYPES = {
  boolean: "Boolean",
  string: "String",
  number: "Number",
  array: "Array",
};
const TS_KIND_TYPES = {
  boolean: "boolean",
  string: "string",
  number: "number",
  array: "unknown[]",
};

function fail(line, message) {
  throw new Error(`${CONTRACT_FILE}:${line}: ${message}`);
}

function parseArgs(text, line) {
  const body = text.trim();
  if (body === "") return [];
  return body.split(",").map((part) => {
    const match = /^\s*(\w+)(\?)?\s*:\s*(\w+)(?:\s+as\s+(.+?))?\s*$/.exec(part);
    if (!match) fail(line, `cannot read the argument "${part.trim()}"`);
    const [, key, optional, kind, tsType] = match;
    if (!KINDS.includes(kind))
      fail(line, `argument ${key} has the unknown kind ${kind}`);
    if (optional && kind !== "string")
      fail(line, `only a string argument may be left out (${key})`);
    return {
      key,
      optional: Boolean(optional),
      kind,
      tsType: tsType ?? TS_KIND_TYPES[kind],
    };
  });
}

/** The contract as data: its type imports, its commands and its events. */
export function readContract(text = readFileSync(CONTRACT_FILE, "utf8")) {
  const contract = { imports: [], commands: [], events: [] };
  const seen = new Set();
  let section = null;
  text.split("\n").forEach((raw, index) => {
    const line = index + 1;
    const content = raw.replace(/#.*$/, "").trim();
    if (content === "") return;
    const header = /^\[(\w+)\]$/.exec(content);
    if (header) {
      section = header[1];
      if (!["types", "commands", "events"].includes(section))
        fail(line, `unknown section [${section}]`);
      return;
    }
    if (section === "types") {
      const match = /^([\w./-]+)\s*:\s*(.+)$/.exec(content);
      if (!match) fail(line, 'a type import reads "path: Name, Name"');
      contract.imports.push({
        from: match[1],
        names: match[2].split(",").map((name) => name.trim()),
      });
    } else if (section === "commands") {
      const match = /^(\w+)\s+(main|async)\s+\(([^)]*)\)\s+(.+)$/.exec(content);
      if (!match)
        fail(line, 'a command reads "name main|async (arguments) answer"');
      const [, name, runs, args, result] = match;
      if (seen.has(name)) fail(line, `${name} is named twice`);
      seen.add(name);
      contract.commands.push({
        name,
        runs,
        args: parseArgs(args, line),
        result: result.trim(),
      });
    } else if (section === "events") {
      const match = /^([a-z][\w:/-]*)\s+(.+)$/.exec(content);
      if (!match) fail(line, 'an event reads "name payload"');
      const [, name, payload] = match;
      if (seen.has(name)) fail(line, `${name} is named twice`);
      seen.add(name);
      contract.events.push({ name, payload: payload.trim() });
    } else {
      fail(line, "text before the first section");
    }
  });
  return contract;
}

/** The C++ constant an event is emitted through: "window://drag-drop" → window_drag_drop. */
export function eventConstant(name) {
  return name.replace(/[^a-z0-9]+/g, "_");
}

const GENERATED =
  "Generated from contract/host.contract by contract/generate.mjs; edit the contract, not this file.";

function cppCatalog(contract) {
  const entries = contract.commands.map(({ name, runs, args }) => {
    const keys = args.map(
      (arg) =>
        `{"${arg.key}", ${arg.optional ? "StringOrNull" : CPP_ARG_TYPES[arg.kind]}}`,
    );
    return `      {"${name}", ${runs === "main" ? "S" : "A"}, {${keys.join(", ")}}},`;
  });
  const events = contract.events.map(({ name }) => `      "${name}",`);
  return `// ${GENERATED}
#include "host/commands/command_catalog.h"

namespace host {

const std::vector<CommandSpec>& command_catalog() {
  using enum Runs;
  using enum ArgType;
  static const std::vector<CommandSpec> catalog = {
${entries.join("\n")}
  };
  return catalog;
}

const std::vector<std::string_view>& event_catalog() {
  static const std::vector<std::string_view> events = {
${events.join("\n")}
  };
  return events;
}

}  // namespace host
`;
}

function cppEvents(contract) {
  const constants = contract.events.map(
    ({ name }) =>
      `inline constexpr const char* ${eventConstant(name)} = "${name}";`,
  );
  return `// ${GENERATED}
// The names of the events of the contract; the host emits through these only.
#pragma once

namespace host::event {

${constants.join("\n")}

}  // namespace host::event
`;
}

function tsModule(contract, file) {
  const imports = contract.imports.map(({ from, names }) => {
    let path = relative(dirname(file), join(WEB_SRC, from));
    if (!path.startsWith(".")) path = `./${path}`;
    return `import type { ${names.join(", ")} } from '${path}';`;
  });
  const argType = (args) =>
    args.length === 0
      ? "Record<never, never>"
      : `{ ${args.map((a) => `${a.key}${a.optional ? "?" : ""}: ${a.tsType}${a.optional ? " | null" : ""}`).join("; ")} }`;
  const commands = contract.commands.map(
    ({ name, args, result }) =>
      `  ${name}: { args: ${argType(args)}; result: ${result} };`,
  );
  const events = contract.events.map(
    ({ name, payload }) => `  '${name}': ${payload};`,
  );
  const names = contract.events.map(({ name }) => `  '${name}',`);
  return `// ${GENERATED}
${imports.join("\n")}

/** Every application command: its arguments and its answer. */
export interface HostCommandMap {
${commands.join("\n")}
}

/** Every event between the host and the pages, with its payload. */
export interface HostEventMap {
${events.join("\n")}
}

export const hostEventNames = [
${names.join("\n")}
] as const;
`;
}

function writeIfChanged(file, text) {
  if (existsSync(file) && readFileSync(file, "utf8") === text) return;
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, text);
}

export function writeCpp(dir, contract = readContract()) {
  writeIfChanged(join(dir, "host_contract.cpp"), cppCatalog(contract));
  writeIfChanged(join(dir, "host_events.h"), cppEvents(contract));
}

export function writeTs(file, contract = readContract()) {
  writeIfChanged(file, tsModule(contract, resolve(file)));
}

if (process.argv[1] && resolve(process.argv[1]) === self) {
  const [flag, target] = process.argv.slice(2);
  try {
    if (flag === "--cpp" && target) writeCpp(resolve(target));
    else if (flag === "--ts" && target) writeTs(resolve(target));
    else throw new Error("usage: generate.mjs --cpp <dir> | --ts <file>");
  } catch (error) {
    console.error(error instanceof Error ? error.message : error);
    process.exit(1);
  }
}
