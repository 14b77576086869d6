// A bulk export in the real desktop app against the stand-in, for a small and a large
// library: the host fetches each recording's audio straight into the archive and the page
// lets go of each recording's files, so neither process grows with the number of
// recordings. Each count runs in a fresh app. Prints the web process's memory before and at
// its peak while exporting, the host's peak, and the time per recording; the targets are the
// web process's growth per recording and the host's peak above its start.
import { mkdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { startBulkExport } from '../e2e/desktop/support/bulk-export-dialog.ts';
import { pageScript } from '../e2e/desktop/support/page-script.ts';
import { serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { storeRecordingsWithAudio } from '../e2e/support/recordings-with-audio.ts';
import { descendants, processMemoryKiB } from './process-memory.ts';
import { recordTarget } from './targets.ts';

const COUNTS = (process.env.BENCH_DESKTOP_EXPORT_RECORDINGS ?? '10,50').split(',').map(Number);
const AUDIO_BYTES = Number(process.env.BENCH_DESKTOP_EXPORT_AUDIO_MB ?? 5) * 1024 * 1024;
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
const MiB = 1024;
const GROWTH_PER_RECORDING_MIB = 1;
const HOST_PEAK_MIB = 50;

interface Memory {
  web: number;
  host: number;
  network: number;
}

/** Resident memory (KiB) of the web process, the host process and the network process. */
function memory(app: DesktopApp): Memory {
  const hostPid = app.appPid();
  const found = { web: 0, host: 0, network: 0 };
  for (const pid of descendants(app.driverPid)) {
    const one = processMemoryKiB(pid);
    if (!one) continue;
    if (pid === hostPid) found.host += one.rssKiB;
    else if (one.name.startsWith('WebKitWebProces')) found.web += one.rssKiB;
    else if (one.name.startsWith('WebKitNetworkPr')) found.network += one.rssKiB;
  }
  return found;
}

const mib = (kib: number) => (kib / MiB).toFixed(0);

for (const count of COUNTS) {
  it(`prints the memory of a desktop bulk export of ${count} recordings with audio`, async () => {
    const served = await serveSignedInInterface(USER);
    let app: DesktopApp | undefined;
    try {
      app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
      const running = app;
      const page = pageScript(() => running.session);
      const recordings = await storeRecordingsWithAudio(served.standin.control, {
        uid: USER.uid,
        count,
        audioBytes: AUDIO_BYTES,
        prefix: 'bench-desktop-export',
        title: 'Bench export',
      });
      await waitFor('the page', () =>
        page
          .inPage<boolean>('return document.readyState === "complete"')
          .then((ok) => ok || undefined),
      );
      await page.inPage(
        `localStorage.setItem('hasCompletedOnboarding', 'true'); location.hash = '#/app';`,
      );
      await page.showing('Bench export 0', 60_000);
      await new Promise((resolve) => setTimeout(resolve, 2000));
      const before = memory(running);

      const folder = join(running.home, 'Documents');
      mkdirSync(folder, { recursive: true });
      const target = join(folder, 'bench.zip');
      let peak = { ...before };
      let sampling = true;
      const sampler = (async () => {
        while (sampling) {
          const now = memory(running);
          peak = {
            web: Math.max(peak.web, now.web),
            host: Math.max(peak.host, now.host),
            network: Math.max(peak.network, now.network),
          };
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
      })();
      const started = performance.now();
      await startBulkExport(page, recordings, target);
      await page.showing(`Exported ${count} recordings`, 600_000);
      const elapsed = performance.now() - started;
      sampling = false;
      await sampler;

      const archiveMiB = statSync(target).size / (1024 * 1024);
      const growth = (peak.web - before.web) / MiB / count;
      const hostPeak = (peak.host - before.host) / MiB;
      console.log(
        `[bench] desktop bulk export of ${count} recordings with ${AUDIO_BYTES / (1024 * 1024)} MB of audio each: ` +
          `web process ${mib(before.web)} MiB before, peak ${mib(peak.web)} MiB ` +
          `(+${growth.toFixed(2)} MiB per recording exported); ` +
          `host ${mib(before.host)} MiB before, peak +${hostPeak.toFixed(0)} MiB; ` +
          `network process peak +${mib(peak.network - before.network)} MiB; ` +
          `${(elapsed / count).toFixed(0)} ms per recording, archive ${archiveMiB.toFixed(0)} MiB`,
      );
      recordTarget({
        name: `bulk export of ${count}: web MiB per recording`,
        ratio: growth,
        target: GROWTH_PER_RECORDING_MIB,
        atMost: true,
        from: `${mib(before.web)} -> peak ${mib(peak.web)} MiB`,
      });
      recordTarget({
        name: `bulk export of ${count}: host peak MiB`,
        ratio: hostPeak,
        target: HOST_PEAK_MIB,
        atMost: true,
        from: `${mib(before.host)} -> peak ${mib(peak.host)} MiB`,
      });
      expect(archiveMiB).toBeGreaterThan((count * AUDIO_BYTES) / (1024 * 1024));
    } finally {
      await app?.stop();
      await served.stop();
    }
  }, 900_000);
}
