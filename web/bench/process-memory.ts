// Memory of a process tree, read from /proc: proportional set size (shared
// pages split between the processes that map them) and resident set size.
import { readdirSync, readFileSync } from 'node:fs';

function parentOf(pid: number): number | undefined {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The command name may hold spaces and parentheses: fields follow the last ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[1]);
  } catch {
    return undefined;
  }
}

export function descendants(root: number): number[] {
  const pids = readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .map(Number);
  const children = new Map<number, number[]>();
  for (const pid of pids) {
    const parent = parentOf(pid);
    if (parent !== undefined) children.set(parent, [...(children.get(parent) ?? []), pid]);
  }
  const found: number[] = [];
  const queue = [...(children.get(root) ?? [])];
  while (queue.length > 0) {
    const pid = queue.shift()!;
    found.push(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return found;
}

function field(text: string, name: string): number {
  const match = new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text);
  return match ? Number(match[1]) : 0;
}

export interface ProcessMemory {
  pid: number;
  name: string;
  pssKiB: number;
  rssKiB: number;
  /** Resident anonymous memory: the process's own heaps, never shared with another program. */
  anonKiB: number;
}

/** One process's memory; undefined when it has ended. */
export function processMemoryKiB(pid: number): ProcessMemory | undefined {
  try {
    const name = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return {
      pid,
      name,
      pssKiB: field(rollup, 'Pss'),
      rssKiB: field(rollup, 'Rss'),
      anonKiB: field(rollup, 'Anonymous'),
    };
  } catch {
    return undefined;
  }
}

export function treeMemoryKiB(pids: number[]): { pss: number; rss: number; names: string[] } {
  let pss = 0;
  let rss = 0;
  const names: string[] = [];
  for (const pid of pids) {
    const memory = processMemoryKiB(pid);
    if (!memory || memory.name === 'WebKitWebDriver') continue;
    pss += memory.pssKiB;
    rss += memory.rssKiB;
    names.push(memory.name);
  }
  return { pss, rss, names };
}
