// A bulk export in the real desktop app against the stand-in, for a small and a large
// library: the host fetches each recording's audio straight into the archive and the page
// lets go of each recording's files, so neither process grows with the number of
// recordings. Each count runs in a fresh app. Prints, for each count, the web process's
// memory before, at its peak while exporting and once the export has settled, the host's
// peak, and the time per recording. The web process's figure per recording is the slope of
// its peak between the smallest and the largest count: opening the export (its code, the
// PDF library, the fonts) costs the same once whatever the count, and the engine's garbage
// rises and falls by tens of MiB between collections, so a peak divided by the count would
// report that one-off cost as growth. The host's target is its peak above its start.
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

/** What one count's run measured, in KiB. */
interface Run {
  count: number;
  before: number;
  peak: number;
  settled: number;
}
const runs: Run[] = [];

/** Web memory this long after the export ended, once the engine has had time to collect. */
const SETTLE_MS = 5000;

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

      // The lowest reading over a few quiet seconds: what the page still holds.
      let settled = memory(running).web;
      for (let waited = 0; waited < SETTLE_MS; waited += 250) {
        await new Promise((resolve) => setTimeout(resolve, 250));
        settled = Math.min(settled, memory(running).web);
      }
      runs.push({ count, before: before.web, peak: peak.web, settled });

      const archiveMiB = statSync(target).size / (1024 * 1024);
      const hostPeak = (peak.host - before.host) / MiB;
      console.log(
        `[bench] desktop bulk export of ${count} recordings with ${AUDIO_BYTES / (1024 * 1024)} MB of audio each: ` +
          `web process ${mib(before.web)} MiB before, peak ${mib(peak.web)} MiB ` +
          `(+${mib(peak.web - before.web)} MiB), ${mib(settled)} MiB once settled ` +
          `(+${mib(settled - before.web)} MiB); ` +
          `host ${mib(before.host)} MiB before, peak +${hostPeak.toFixed(0)} MiB; ` +
          `network process peak +${mib(peak.network - before.network)} MiB; ` +
          `${(elapsed / count).toFixed(0)} ms per recording, archive ${archiveMiB.toFixed(0)} MiB`,
      );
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

/** MiB per recording between two runs: how much more the larger one's reading rose. */
function slope(small: Run, large: Run, reading: (run: Run) => number): number {
  const rise = (run: Run) => reading(run) - run.before;
  return (rise(large) - rise(small)) / MiB / (large.count - small.count);
}

it('prints the web process growth per recording between the counts', () => {
  const sorted = [...runs].sort((a, b) => a.count - b.count);
  const [small, large] = [sorted.at(0), sorted.at(-1)];
  // One count alone gives no slope; a count whose run failed has failed already.
  if (!small || !large || large.count <= small.count) return;
  const peakSlope = slope(small, large, (run) => run.peak);
  const settledSlope = slope(small, large, (run) => run.settled);
  const oneOff = (small.peak - small.before) / MiB - peakSlope * small.count;
  console.log(
    `[bench] desktop bulk export, web process growth per recording as the slope between ` +
      `${small.count} and ${large.count} recordings: peak +${peakSlope.toFixed(2)} MiB, ` +
      `once settled +${settledSlope.toFixed(2)} MiB; one-off cost of an export ${oneOff.toFixed(0)} MiB`,
  );
  const rises = (run: Run) => `+${mib(run.peak - run.before)}`;
  recordTarget({
    name: `bulk export ${small.count}->${large.count}: web MiB/rec`,
    ratio: peakSlope,
    target: GROWTH_PER_RECORDING_MIB,
    atMost: true,
    from: `peak ${rises(small)} at ${small.count}, ${rises(large)} MiB at ${large.count}`,
  });
});
