// The host's file and path commands a recording uses, answered on a real folder, for a page
// that runs with a stand-in host in Chromium. Every path must lie inside `appData`, as the
// host's file scope demands.
import {
  appendFileSync,
  closeSync,
  existsSync,
  mkdirSync,
  openSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  statSync,
  writeFileSync,
  writeSync,
} from 'node:fs';
import { join, relative, resolve } from 'node:path';
import type { CommandHandler } from '../e2e/browser/fake-host.ts';

export function hostFileCommands(appData: string): Record<string, CommandHandler> {
  const inScope = (value: unknown): string => {
    const path = resolve(String(value));
    const inside = relative(appData, path);
    if (inside.startsWith('..') || resolve(appData, inside) !== path) {
      throw new Error(`forbidden path: ${path}`);
    }
    return path;
  };
  const open = new Map<number, number>();
  let nextRid = 1;
  return {
    'plugin:path|resolve_directory': () => appData,
    'plugin:path|join': ({ paths }) => join(...(paths as string[])),
    'plugin:fs|mkdir': ({ path }) => void mkdirSync(inScope(path), { recursive: true }),
    'plugin:fs|exists': ({ path }) => existsSync(inScope(path)),
    'plugin:fs|stat': ({ path }) => ({ size: statSync(inScope(path)).size }),
    'plugin:fs|read_dir': ({ path }) =>
      readdirSync(inScope(path), { withFileTypes: true }).map((entry) => ({
        name: entry.name,
        isDirectory: entry.isDirectory(),
        isFile: entry.isFile(),
        isSymlink: entry.isSymbolicLink(),
      })),
    'plugin:fs|read_file': ({ path }) => readFileSync(inScope(path)).toString('base64'),
    'plugin:fs|read_text_file': ({ path }) => readFileSync(inScope(path), 'utf8'),
    'plugin:fs|write_text_file': ({ path, data }) => writeFileSync(inScope(path), String(data)),
    'plugin:fs|write_file': ({ path, data, append }) => {
      const bytes = Buffer.from(String(data), 'base64');
      if (append) appendFileSync(inScope(path), bytes);
      else writeFileSync(inScope(path), bytes);
    },
    'plugin:fs|create': ({ path }) => {
      const rid = nextRid++;
      open.set(rid, openSync(inScope(path), 'w+'));
      return rid;
    },
    'plugin:fs|write': ({ rid, data }) => {
      const fd = open.get(Number(rid));
      if (fd === undefined) throw new Error('unknown resource');
      return writeSync(fd, Buffer.from(String(data), 'base64'));
    },
    'plugin:resources|close': ({ rid }) => {
      const fd = open.get(Number(rid));
      if (fd !== undefined) closeSync(fd);
      open.delete(Number(rid));
    },
    'plugin:fs|rename': ({ oldPath, newPath }) => renameSync(inScope(oldPath), inScope(newPath)),
    'plugin:fs|remove': ({ path, recursive }) =>
      rmSync(inScope(path), { recursive: Boolean(recursive) }),
  };
}
