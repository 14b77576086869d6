// The desktop tests' window search on a display where windows come and go all the time.
import { spawn } from 'node:child_process';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { scaled, waitFor } from './desktop-app.ts';
import { PrivateDisplay } from './support/private-display.ts';
import { searchWindows } from './support/window-search.ts';

let display: PrivateDisplay;
beforeAll(async () => {
  display = await PrivateDisplay.start(640, 480);
});
afterAll(async () => {
  await display?.stop();
});

it(
  'finds a window that stays while windows around it come and go',
  async () => {
    const env = { ...process.env, DISPLAY: display.display };
    const steady = spawn('xmessage', ['-title', 'Steady', 'here'], { env, stdio: 'ignore' });
    // Windows that close themselves a moment after they show, up to twenty a second and never
    // more than ten at once. Unbounded, they piled up on a busy machine (each slower to show
    // and to go), until nearly every search met a window going away and none ran through.
    const churn = [
      'while :; do',
      '  while (( $(jobs -pr | wc -l) >= 10 )); do wait -n; done',
      '  xmessage -timeout 1 -title Passing there & sleep 0.05',
      'done',
    ].join('\n');
    const passing = spawn('bash', ['-c', churn], { env, stdio: 'ignore', detached: true });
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
  },
  scaled(60_000),
);
