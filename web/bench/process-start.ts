// When a process was started, as wall-clock milliseconds, from /proc (the
// kernel keeps it in clock ticks since boot: 10 ms steps).
import { readFileSync } from 'node:fs';

const TICKS_PER_SECOND = 100;

function bootEpochSeconds(): number {
  const match = /^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'));
  if (!match) throw new Error('no boot time in /proc/stat');
  return Number(match[1]);
}

export function startedAtEpochMs(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // Fields after the parenthesised command name; the start time is field 22 of the line.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  const ticks = Number(fields[19]);
  return (bootEpochSeconds() + ticks / TICKS_PER_SECOND) * 1000;
}
