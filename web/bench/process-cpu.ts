// CPU time of a process tree, read from /proc: user and system ticks of each process.
import { readdirSync, readFileSync } from 'node:fs';
import { descendants } from './process-memory.ts';

export const TICKS_PER_SECOND = 100;

/** CPU ticks (user and system) a process (or, given its stat file, a thread) has used, with its name; undefined once it ended. */
export function cpuTicks(
  pid: number,
  statPath = `/proc/${pid}/stat`,
): { name: string; ticks: number } | undefined {
  try {
    const stat = readFileSync(statPath, 'utf8');
    const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the line, 12th and 13th after the name.
    return { name, ticks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return undefined;
  }
}

export function treeTicks(root: number): Map<number, { name: string; ticks: number }> {
  const found = new Map<number, { name: string; ticks: number }>();
  for (const pid of [root, ...descendants(root)]) {
    const ticks = cpuTicks(pid);
    if (ticks) found.set(pid, ticks);
  }
  return found;
}

/** Ticks each process name used between two readings of one tree. */
export function ticksByName(
  before: Map<number, { name: string; ticks: number }>,
  after: Map<number, { name: string; ticks: number }>,
): Map<string, number> {
  const used = new Map<string, number>();
  for (const [pid, { name, ticks }] of after) {
    const spent = ticks - (before.get(pid)?.ticks ?? 0);
    if (spent > 0) used.set(name, (used.get(name) ?? 0) + spent);
  }
  return used;
}

function threadIds(pid: number): string[] {
  try {
    return readdirSync(`/proc/${pid}/task`);
  } catch {
    return []; // it ended
  }
}

/** One thread's CPU ticks, with its process's name and its own. */
export interface ThreadTicks {
  process: string;
  thread: string;
  ticks: number;
}

/** CPU ticks of every thread of a process tree, keyed by pid/tid. */
export function treeThreadTicks(root: number): Map<string, ThreadTicks> {
  const found = new Map<string, ThreadTicks>();
  for (const pid of [root, ...descendants(root)]) {
    const process = cpuTicks(pid)?.name;
    if (!process) continue;
    for (const tid of threadIds(pid)) {
      const thread = cpuTicks(Number(tid), `/proc/${pid}/task/${tid}/stat`);
      if (thread) found.set(`${pid}/${tid}`, { process, thread: thread.name, ticks: thread.ticks });
    }
  }
  return found;
}

/** The threads that used the most between two readings, as "process/thread ticks". */
export function busiestThreads(
  before: Map<string, ThreadTicks>,
  after: Map<string, ThreadTicks>,
  count: number,
): ThreadTicks[] {
  return [...after]
    .map(([key, { process, thread, ticks }]) => ({
      process,
      thread,
      ticks: ticks - (before.get(key)?.ticks ?? 0),
    }))
    .filter((used) => used.ticks > 0)
    .sort((a, b) => b.ticks - a.ticks)
    .slice(0, count);
}
