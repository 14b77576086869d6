// The host's application commands as the host itself lists them, read from
// host/commands/command_catalog.cpp: each name with its argument keys and their kinds.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { ArgKind } from '../../platform/host-commands';

export type CatalogCommands = Record<string, Record<string, ArgKind>>;

const SOURCE = resolve(import.meta.dirname, '../../../../host/commands/command_catalog.cpp');
const ENTRY = /^\s*\{"(\w+)",\s*[SA],\s*\{(.*)\}\},?\s*$/gm;
const ARG = /\{"(\w+)",\s*(\w+)\}/g;
const KINDS: Record<string, ArgKind> = {
  Boolean: 'boolean',
  String: 'string',
  StringOrNull: 'string or null',
  Number: 'number',
  Array: 'array',
};

export function hostCommandCatalog(): CatalogCommands {
  const text = readFileSync(SOURCE, 'utf8');
  const commands: CatalogCommands = {};
  for (const [, name, args] of text.matchAll(ENTRY)) {
    const kinds: Record<string, ArgKind> = {};
    for (const [, key, type] of (args ?? '').matchAll(ARG)) {
      const kind = KINDS[type ?? ''];
      if (!kind) throw new Error(`${name}: argument ${key} has the unknown type ${type}`);
      kinds[key ?? ''] = kind;
    }
    commands[name ?? ''] = kinds;
  }
  // A change of the file's layout must fail loudly, not compare against half a list.
  const entries = (text.match(/^\s*\{"\w+",/gm) ?? []).length;
  const read = Object.keys(commands).length;
  if (read === 0 || read !== entries)
    throw new Error(`read ${read} of ${entries} commands from ${SOURCE}`);
  return commands;
}
