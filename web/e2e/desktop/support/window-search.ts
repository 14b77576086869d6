// xdotool's window search, as a test can trust it. The search walks every window of the
// display and reads its properties one by one; a window that goes away meanwhile (a
// tooltip, a popup closing itself, another program's window) makes the X server refuse a
// read, and xdotool dies of that "X Error" with nothing printed, just as when nothing
// matched. Such a search is made again; only one that ran through says what is there.
import { spawnSync } from 'node:child_process';
import { waitFor } from '../desktop-app.ts';

const ATTEMPTS = 50;

/**
 * The ids xdotool's `search` finds with these arguments (say `--pid 42`), on the display
 * of `env` (this process's own by default); none when nothing matches.
 */
export function searchWindows(args: string[], env: NodeJS.ProcessEnv = process.env): string[] {
  for (let attempt = 1; ; attempt++) {
    const searched = spawnSync('xdotool', ['search', ...args], { env, encoding: 'utf8' });
    if (searched.status === 0) return searched.stdout.split('\n').filter(Boolean);
    const cutShort = (searched.stderr ?? '').includes('X Error');
    if (!cutShort) return [];
    if (attempt === ATTEMPTS)
      throw new Error(`xdotool search ${args.join(' ')} kept failing: ${searched.stderr}`);
  }
}

/** The first window on screen whose title matches `title` (a pattern), once one shows. */
export function windowTitled(title: string): Promise<string> {
  return waitFor(`a window titled ${title}`, () =>
    Promise.resolve(searchWindows(['--onlyvisible', '--name', title])[0]),
  );
}
