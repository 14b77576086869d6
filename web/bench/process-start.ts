// When a process was started, as wall-clock milliseconds, from /proc: the kernel keeps it
// in clock ticks since boot (10 ms steps).
import { readFileSync } from 'node:fs';

const TICKS_PER_SECOND = 100;

/**
 * The boot's wall-clock time from the seconds the machine has been up, to 10 ms. (The boot
 * time /proc/stat gives is cut to whole seconds, which would add up to a second to every
 * start-up measured from it.)
 */
function bootEpochMs(): number {
  const [upSeconds] = readFileSync('/proc/uptime', 'utf8').split(' ');
  return Date.now() - Number(upSeconds) * 1000;
}

export function startedAtEpochMs(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // Fields after the parenthesised command name; the start time is field 22 of the line.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  const ticks = Number(fields[19]);
  return bootEpochMs() + (ticks / TICKS_PER_SECOND) * 1000;
}
