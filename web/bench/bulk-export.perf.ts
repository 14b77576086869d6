// A bulk export of 20 recordings with 20 MB of audio each, in Chromium against the
// stand-in: the page builds and compresses one recording at a time, so its JS heap stays
// flat however many recordings there are. Prints the peak heap while exporting and the time
// per recording. Target: the peak JS heap below 150 MB.
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { startStandin } from '../../standin/src/harness.ts';
import { launchChromium, openPage } from '../e2e/browser/browser.ts';
import { serveStatic } from '../e2e/browser/static-server.ts';
import { buildE2eInterface } from '../e2e/support/build-interface.ts';
import { storeRecordingsWithAudio } from '../e2e/support/recordings-with-audio.ts';

const COUNT = Number(process.env.BENCH_EXPORT_RECORDINGS ?? 20);
const AUDIO_BYTES = Number(process.env.BENCH_EXPORT_AUDIO_MB ?? 20) * 1024 * 1024;
const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
const MB = 1024 * 1024;

it(`prints the page's peak JS heap while exporting ${COUNT} recordings with audio`, async () => {
  const standin = await startStandin();
  const outDir = await buildE2eInterface(standin.origin);
  const web = await serveStatic(outDir);
  const downloads = mkdtempSync(join(tmpdir(), 'tolvek-bench-export-'));
  const browser = await launchChromium();
  try {
    const recordings = await storeRecordingsWithAudio(standin.control, {
      uid: USER.uid,
      count: COUNT,
      audioBytes: AUDIO_BYTES,
      prefix: 'bench-export',
      title: 'Bench export',
    });

    const page = await openPage(browser, {
      user: { uid: USER.uid, email: USER.email, displayName: USER.displayName },
      tokens: [await standin.control.issueToken(USER.uid)],
    });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`${web.origin}/app`);
    await page.locator('[data-page="app-home"]').waitFor();
    await page.evaluate((list) => {
      const hooks = (
        window as unknown as { __TOLVEK_E2E__: { openBulkExport: (r: unknown) => void } }
      ).__TOLVEK_E2E__;
      hooks.openBulkExport(list);
    }, recordings);
    const dialog = page.getByRole('dialog', { name: 'Bulk Export' });
    await dialog.getByRole('checkbox', { name: 'All recordings' }).click();

    let peak = 0;
    let sampling = true;
    const sample = async () => {
      while (sampling) {
        const { metrics } = await cdp.send('Performance.getMetrics');
        const used = metrics.find((metric) => metric.name === 'JSHeapUsedSize')?.value ?? 0;
        peak = Math.max(peak, used);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    };
    const sampler = sample();
    const started = performance.now();
    const download = page.waitForEvent('download', { timeout: 600_000 });
    await dialog.getByRole('button', { name: `Export ${COUNT} Recordings` }).click();
    const file = await download;
    const elapsed = performance.now() - started;
    sampling = false;
    await sampler;
    const archive = join(downloads, file.suggestedFilename());
    await file.saveAs(archive);

    const archiveMb = statSync(archive).size / MB;
    console.log(
      `[bench] bulk export of ${COUNT} recordings with ${AUDIO_BYTES / MB} MB of audio each: ` +
        `peak JS heap ${(peak / MB).toFixed(1)} MB (target < 150 MB), ` +
        `${(elapsed / COUNT).toFixed(0)} ms per recording, archive ${archiveMb.toFixed(0)} MB`,
    );
    expect(archiveMb).toBeGreaterThan((COUNT * AUDIO_BYTES) / MB);
    expect(peak / MB).toBeLessThan(150);
    await page.close();
  } finally {
    await browser.close();
    await new Promise((done) => web.server.close(done));
    await standin.stop();
    rmSync(outDir, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
});
