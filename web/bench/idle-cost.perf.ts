// What the app costs while nobody uses it: CPU time of all its processes (the host and the
// web view's processes) over a stretch of wall time, with the library visible and idle,
// with the window hidden in the tray, and on the sign-in page, whose dot pulses (focused,
// unfocused and hidden). Targets, in % of one core: hidden <= 0.3, a visible page at rest
// <= 1, an animated page <= 3.
import { execFileSync } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { serveOnDevAddress, serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { buildE2eInterface } from '../e2e/support/build-interface.ts';
import { startStandin } from '../../standin/src/harness.ts';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { pageScript } from '../e2e/desktop/support/page-script.ts';
import { busiestThreads, TICKS_PER_SECOND, treeThreadTicks, treeTicks } from './process-cpu.ts';
import { recordTarget } from './targets.ts';

const SECONDS = Number(process.env.BENCH_IDLE_SECONDS ?? 60);
// Time for what a change of state starts (a fetch, a fade) to end before measuring.
const SETTLE_MS = 5_000;
// A page just hidden winds down for up to half a minute (a last collection, memory handed
// back); what the tray costs all day is measured after that.
const HIDDEN_SETTLE_MS = 30_000;
const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

/** % of one core the app's processes used over `SECONDS`, and each process's part. */
async function cpuShare(
  app: DesktopApp,
): Promise<{ percent: number; parts: string; threads: string }> {
  const root = app.appPid();
  if (root === undefined) throw new Error('the app is not running');
  const before = treeTicks(root);
  const threadsBefore = treeThreadTicks(root);
  const startedAt = performance.now();
  await sleep(SECONDS * 1000);
  const seconds = (performance.now() - startedAt) / 1000;
  const after = treeTicks(root);
  const threads = busiestThreads(threadsBefore, treeThreadTicks(root), 8)
    .map(
      ({ process, thread, ticks }) =>
        `${process}/${thread} ${((100 * ticks) / TICKS_PER_SECOND / seconds).toFixed(2)}`,
    )
    .join(', ');
  const parts: string[] = [];
  let total = 0;
  for (const [pid, { name, ticks }] of after) {
    const used = ticks - (before.get(pid)?.ticks ?? 0);
    total += used;
    if (used > 0) parts.push(`${name} ${((100 * used) / TICKS_PER_SECOND / seconds).toFixed(2)}`);
  }
  return {
    percent: (100 * total) / TICKS_PER_SECOND / seconds,
    parts: parts.join(', '),
    threads,
  };
}

function record(
  name: string,
  measured: { percent: number; parts: string; threads: string },
  target: number,
  settledMs = SETTLE_MS,
) {
  console.log(`${name}: ${measured.percent.toFixed(2)} % of a core (${measured.parts})`);
  console.log(`  busiest threads, % of a core: ${measured.threads || 'none'}`);
  recordTarget({
    name,
    ratio: measured.percent,
    target,
    atMost: true,
    from: `% of one core over ${SECONDS} s, from ${settledMs / 1000} s after the change: ${measured.parts || 'nothing'}`,
  });
}

const grantedMicrophone = JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} });

it('costs next to nothing while the library waits, visible and hidden', async () => {
  const served = await serveSignedInInterface(USER);
  let app: DesktopApp | undefined;
  try {
    app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1', TOLVEK_OS_SIM: grantedMicrophone });
    const page = pageScript(() => app!.session);
    await page.openPastOnboarding('#/app');
    await page.present('[role="row"]', 60_000);
    await sleep(SETTLE_MS);
    record('idle CPU %, library visible', await cpuShare(app), 1);

    expect((await app.invoke('hide_main_window')).error).toBeUndefined();
    await sleep(HIDDEN_SETTLE_MS);
    record('idle CPU %, hidden in the tray', await cpuShare(app), 0.3, HIDDEN_SETTLE_MS);
  } finally {
    await app?.stop();
    await served.stop();
  }
});

it('keeps an animated page cheap, and still when hidden', async () => {
  // Nobody signed in: the app opens on the sign-in page.
  const standin = await startStandin();
  let server: Awaited<ReturnType<typeof serveOnDevAddress>> | undefined;
  let app: DesktopApp | undefined;
  try {
    const dir = await buildE2eInterface(standin.origin.replace('127.0.0.1', 'localhost'));
    server = await serveOnDevAddress(dir, '');
    app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1', TOLVEK_OS_SIM: grantedMicrophone });
    await waitFor('the sign-in page', () =>
      app!.session
        .execute<boolean>(
          'return document.readyState === "complete" && !!document.querySelector("button")',
        )
        .then((ok) => ok || undefined),
    );
    await sleep(SETTLE_MS);
    record('idle CPU %, animated sign-in page', await cpuShare(app), 3);

    // The focus goes elsewhere (to the screen's root window): the page's animations rest.
    const root = /Window id: (0x[0-9a-f]+)/.exec(
      execFileSync('xwininfo', ['-root'], { encoding: 'utf8' }),
    );
    execFileSync('xdotool', ['windowfocus', '--sync', String(Number(root?.[1]))]);
    await waitFor('the window without focus', () =>
      app!.session.execute<boolean>('return !document.hasFocus()').then((ok) => ok || undefined),
    );
    await sleep(SETTLE_MS);
    record('idle CPU %, sign-in page unfocused', await cpuShare(app), 1);

    expect((await app.invoke('hide_main_window')).error).toBeUndefined();
    await sleep(HIDDEN_SETTLE_MS);
    record('idle CPU %, sign-in page hidden', await cpuShare(app), 0.3, HIDDEN_SETTLE_MS);
  } finally {
    await app?.stop();
    await new Promise((resolve) => server?.close(resolve));
    await standin.stop();
  }
});
