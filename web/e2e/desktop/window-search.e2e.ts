// The desktop tests' window search on a display where windows come and go all the time.
import { spawn } from 'node:child_process';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { searchWindows } from './support/window-search.ts';

let display: PrivateDisplay;
beforeAll(async () => {
  display = await PrivateDisplay.start(640, 480);
});
afterAll(async () => {
  await display?.stop();
});

it('finds a window that stays while windows around it come and go', async () => {
  const env = { ...process.env, DISPLAY: display.display };
  const steady = spawn('xmessage', ['-title', 'Steady', 'here'], { env, stdio: 'ignore' });
  // Windows that close themselves a moment after they show, twenty a second.
  const passing = spawn(
    'bash',
    ['-c', 'while :; do xmessage -timeout 1 -title Passing there & sleep 0.05; done'],
    { env, stdio: 'ignore', detached: true },
  );
  try {
    await waitFor('the steady window', () =>
      Promise.resolve(searchWindows(['--name', '^Steady$'], env)[0]),
    );
    await waitFor('passing windows', () =>
      Promise.resolve(searchWindows(['--name', '^Passing$'], env).length > 5 || undefined),
    );
    const counts = Array.from(
      { length: 100 },
      () => searchWindows(['--name', '^Steady$'], env).length,
    );
    expect(counts.filter((count) => count !== 1)).toEqual([]);
    expect(searchWindows(['--name', '^Nobody$'], env)).toEqual([]);
  } finally {
    process.kill(-passing.pid!, 'SIGKILL');
    steady.kill();
  }
}, 60_000);
