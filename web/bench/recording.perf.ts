// Memory of a long recording: two hours of both sources fed at full speed through the
// recording's spool and assembled into one WAV file in the real app. Audio goes to disk as
// it arrives, so the web process should grow by far less than the 460 MB of audio it
// handles. Printed: the web process's peak growth and that growth per hour of audio.
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { descendants, treeMemoryKiB } from './process-memory.ts';

const SECONDS = Number(process.env.BENCH_RECORDING_SECONDS ?? 7_200);
const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };

function webProcessRssKiB(app: DesktopApp): number {
  const pids = descendants(app.driverPid).filter((pid) => {
    const memory = treeMemoryKiB([pid]);
    return memory.names.some((name) => name.startsWith('WebKitWebProc'));
  });
  return treeMemoryKiB(pids).rss;
}

it('prints the web process growth while two hours of audio are recorded', async () => {
  const served = await serveSignedInInterface(USER);
  const app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
  try {
    await waitFor('the test hooks', () =>
      app.session
        .execute<boolean>('return !!window.__TOLVEK_E2E__?.spool')
        .then((ok) => ok || undefined),
    );
    const baseline = webProcessRssKiB(app);
    let peak = baseline;
    const sampler = setInterval(() => {
      peak = Math.max(peak, webProcessRssKiB(app));
    }, 200);
    // Runs longer than a script may: started here, its outcome polled below.
    await app.session.execute(
      `window.__benchRecording = null;
       window.__TOLVEK_E2E__.spool.record(arguments[0]).then(
         (value) => { window.__benchRecording = JSON.stringify(value); },
         (error) => { window.__benchRecording = JSON.stringify({ error: String(error) }); });`,
      SECONDS,
    );
    const result = await waitFor(
      'the recording to be assembled',
      () =>
        app.session
          .execute<string | null>('return window.__benchRecording')
          .then((value) => value ?? undefined),
      600_000,
    );
    clearInterval(sampler);
    const run = JSON.parse(result) as {
      size: number;
      feedMs: number;
      assembleMs: number;
      error?: string;
    };
    expect(run.error).toBeUndefined();
    const growthMiB = (peak - baseline) / 1024;
    const hours = SECONDS / 3600;
    console.log(
      `recording spool: ${hours.toFixed(2)} h of two sources (${(run.size / 2 ** 20).toFixed(0)} MiB WAV), ` +
        `fed in ${(run.feedMs / 1000).toFixed(1)} s, assembled in ${(run.assembleMs / 1000).toFixed(1)} s; ` +
        `web process peak growth ${growthMiB.toFixed(1)} MiB (${(growthMiB / hours).toFixed(1)} MiB per hour of audio; ` +
        `target under 100 MiB for two hours)`,
    );
    expect(run.size).toBe(44 + SECONDS * 64_000);
  } finally {
    await app.stop();
    await served.stop();
  }
});
