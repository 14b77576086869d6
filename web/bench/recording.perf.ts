// Memory of a long recording: two hours of both sources fed at full speed through a whole
// recording session (speech connections to the stand-in, captions, the spool, the WAV
// assembled at stop), in Chromium with a stand-in host whose file commands write a real
// folder. Audio goes to disk as it arrives, so the page's live JS heap stays flat however
// long the recording runs. Printed: the live heap (after a forced collection) before, at
// its peak while recording, and after stop. Target: under 100 MB for two hours.
// BENCH_RECORDING_SECONDS shortens the run.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { startStandin } from '../../standin/src/harness.ts';
import { launchChromium } from '../e2e/browser/browser.ts';
import { installFakeHost } from '../e2e/browser/fake-host.ts';
import { serveStatic } from '../e2e/browser/static-server.ts';
import { buildE2eInterface } from '../e2e/support/build-interface.ts';
import type { E2eRecording, E2eRecordingRun } from '../src/app/e2e/e2e-recording-run.ts';
import { hostFileCommands } from './host-file-commands.ts';
import { recordTarget } from './targets.ts';

const SECONDS = Number(process.env.BENCH_RECORDING_SECONDS ?? 7_200);
const TARGET_MB = 100;
const MB = 1024 * 1024;
/** Feeding and assembling run at a few times real speed on a busy machine. */
const RUN_TIMEOUT_MS = 300_000 + SECONDS * 1_000;
/** How often the live heap is measured while the recording runs. */
const SAMPLE_EVERY_MS = 5_000;

const audioCommands = {
  list_mic_devices: () => [{ id: 'bench-mic', name: 'Bench Microphone', isDefault: true }],
  start_mic_capture: () => ({ deviceName: 'Bench Microphone', usedFallback: false }),
  start_mic_capture_device: () => ({ deviceName: 'Bench Microphone', usedFallback: false }),
  start_all_audio_capture: () => null,
  stop_mic_capture: () => null,
  stop_audio_capture: () => null,
};

// Functions handed to page.evaluate run in the page: they name its window themselves.
type PageWindow = { __TOLVEK_E2E__?: { recording?: E2eRecording } };

it(
  'prints the page’s live JS heap while two hours of audio are recorded',
  async () => {
    const standin = await startStandin();
    const outDir = await buildE2eInterface(standin.origin);
    const web = await serveStatic(outDir);
    const appData = mkdtempSync(join(tmpdir(), 'tolvek-bench-recording-'));
    const browser = await launchChromium();
    let host: { close(): Promise<void> } | undefined;
    try {
      const page = await browser.newPage();
      host = await installFakeHost(page, {
        handlers: { ...hostFileCommands(appData), ...audioCommands },
        overHttp: true,
      });
      const cdp = await page.context().newCDPSession(page);
      const liveHeap = async () => {
        await cdp.send('HeapProfiler.collectGarbage');
        return (await cdp.send('Runtime.getHeapUsage')).usedSize;
      };
      await page.goto(`${web.origin}/`);
      await page.waitForFunction(
        () => !!(window as unknown as PageWindow).__TOLVEK_E2E__?.recording,
      );
      // The interface settles (sign-in page, flags) before the baseline is taken.
      await sleep(2_000);
      const before = await liveHeap();

      const outcome = page
        .evaluate(
          (seconds) => (window as unknown as PageWindow).__TOLVEK_E2E__!.recording!.record(seconds),
          SECONDS,
        )
        .then((run) => ({ run }));
      let peak = before;
      let peakAt = 0;
      let finished: { run: E2eRecordingRun } | undefined;
      while (!finished) {
        finished = await Promise.race([outcome, sleep(SAMPLE_EVERY_MS).then(() => undefined)]);
        if (finished) break;
        const [used, fed] = await Promise.all([
          liveHeap(),
          page.evaluate(
            () => (window as unknown as PageWindow).__TOLVEK_E2E__!.recording!.fedSeconds,
          ),
        ]);
        if (used > peak) [peak, peakAt] = [used, fed];
      }
      const { run } = finished;
      const after = await liveHeap();

      const hours = SECONDS / 3600;
      const growthPerHour = (peak - before) / MB / hours;
      console.log(
        `[bench] recording of ${hours.toFixed(2)} h, both sources at full speed (Chromium, live JS heap after a forced collection): ` +
          `${(before / MB).toFixed(1)} MB before, peak ${(peak / MB).toFixed(1)} MB (at ${(peakAt / 60).toFixed(0)} min of audio), ` +
          `${(after / MB).toFixed(1)} MB after stop; growth ${growthPerHour.toFixed(2)} MB per hour of audio; ` +
          `fed in ${(run.feedMs / 1000).toFixed(1)} s, WAV of ${(run.size / MB).toFixed(0)} MB assembled in ` +
          `${(run.assembleMs / 1000).toFixed(1)} s, ${run.captions} captions`,
      );
      recordTarget({
        name: `recording ${hours.toFixed(1)} h: peak live heap / ${TARGET_MB} MB`,
        ratio: peak / MB / TARGET_MB,
        target: 1,
        atMost: true,
        from: `${(peak / MB).toFixed(1)} MB / ${TARGET_MB} MB`,
      });
      expect(run.errors).toEqual([]);
      expect(run).toMatchObject({ channels: 2, size: 44 + SECONDS * 64_000 });
      expect(run.captions).toBeGreaterThan(0);
      await page.close();
    } finally {
      await browser.close();
      await host?.close();
      await new Promise((done) => web.server.close(done));
      await standin.stop();
      rmSync(outDir, { recursive: true, force: true });
      rmSync(appData, { recursive: true, force: true });
    }
  },
  RUN_TIMEOUT_MS,
);
