// A bulk export in the real desktop app against the stand-in: the page hands each
// recording's files to the host and lets go of them, so the web process does not grow with
// the number of recordings. Prints the web process's memory before and at its peak while
// exporting, the host's peak, and the time per recording.
import { mkdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { startBulkExport } from '../e2e/desktop/support/bulk-export-dialog.ts';
import { pageScript } from '../e2e/desktop/support/page-script.ts';
import { serveSignedInInterface, type SignedInInterface } from '../e2e/support/dev-address.ts';
import { storeRecordingsWithAudio } from '../e2e/support/recordings-with-audio.ts';
import { descendants, processMemoryKiB } from './process-memory.ts';

const COUNT = Number(process.env.BENCH_DESKTOP_EXPORT_RECORDINGS ?? 10);
const AUDIO_BYTES = Number(process.env.BENCH_DESKTOP_EXPORT_AUDIO_MB ?? 5) * 1024 * 1024;
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
const MiB = 1024;

let served: SignedInInterface;
let app: DesktopApp | undefined;
const page = pageScript(() => app!.session);

beforeAll(async () => {
  served = await serveSignedInInterface(USER);
  app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
}, 420_000);

afterAll(async () => {
  await app?.stop();
  await served?.stop();
});

/** Resident memory (KiB) of the web process and of the host process. */
function memory(): { web: number; host: number } {
  const hostPid = app!.appPid();
  let web = 0;
  let host = 0;
  for (const pid of descendants(app!.driverPid)) {
    const one = processMemoryKiB(pid);
    if (!one) continue;
    if (pid === hostPid) host += one.rssKiB;
    else if (one.name.startsWith('WebKitWebProces')) web += one.rssKiB;
  }
  return { web, host };
}

it(`prints the web process's memory while exporting ${COUNT} recordings with audio`, async () => {
  const recordings = await storeRecordingsWithAudio(served.standin.control, {
    uid: USER.uid,
    count: COUNT,
    audioBytes: AUDIO_BYTES,
    prefix: 'bench-desktop-export',
    title: 'Bench export',
  });
  await waitFor('the page', () =>
    page.inPage<boolean>('return document.readyState === "complete"').then((ok) => ok || undefined),
  );
  await page.inPage(
    `localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`,
  );
  await page.showing('Bench export 0', 60_000);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const before = memory();

  const folder = join(app!.home, 'Documents');
  mkdirSync(folder, { recursive: true });
  const target = join(folder, 'bench.zip');
  let peak = { ...before };
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const now = memory();
      peak = { web: Math.max(peak.web, now.web), host: Math.max(peak.host, now.host) };
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  })();
  const started = performance.now();
  await startBulkExport(page, recordings, target);
  await page.showing(`Exported ${COUNT} recordings`, 600_000);
  const elapsed = performance.now() - started;
  sampling = false;
  await sampler;

  const archiveMiB = statSync(target).size / (1024 * 1024);
  console.log(
    `[bench] desktop bulk export of ${COUNT} recordings with ${AUDIO_BYTES / (1024 * 1024)} MB of audio each: ` +
      `web process ${(before.web / MiB).toFixed(0)} MiB before, peak ${(peak.web / MiB).toFixed(0)} MiB ` +
      `(+${((peak.web - before.web) / MiB / COUNT).toFixed(1)} MiB per recording exported); ` +
      `host process peak +${((peak.host - before.host) / MiB).toFixed(0)} MiB; ` +
      `${(elapsed / COUNT).toFixed(0)} ms per recording, archive ${archiveMiB.toFixed(0)} MiB`,
  );
  expect(archiveMiB).toBeGreaterThan((COUNT * AUDIO_BYTES) / (1024 * 1024));
});
