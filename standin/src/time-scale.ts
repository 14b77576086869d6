// How much longer than on an idle 8-core machine a test may need here: more on fewer cores,
// and more again while other work keeps them busy (a build beside the tests). Limits that
// wait for a process or a page are multiplied by it.
import { availableParallelism, loadavg } from 'node:os';

export function testTimeScale(): number {
  const cores = availableParallelism();
  const busy = Math.max(1, loadavg()[0] / cores);
  return Math.min(16, Math.max(1, 8 / cores) * busy);
}
