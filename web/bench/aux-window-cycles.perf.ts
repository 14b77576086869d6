// The host's memory over many openings and closings of the small windows (the overlay, the
// popup, the meeting's auto-record popup): a day of meetings opens each of them a few
// hundred times, and a closed window must leave nothing behind in the host. Reported as
// the host's anonymous memory per cycle (one opening and closing of each window) after a
// warm-up, and as its growth against where it settled. Target: within 5 %.
// BENCH_WINDOW_CYCLES sets the cycles (150).
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { median } from './median.ts';
import { processMemoryKiB } from './process-memory.ts';
import { recordTarget } from './targets.ts';

const CYCLES = Number(process.env.BENCH_WINDOW_CYCLES ?? 150);
// Cycles that load the pages' code and fill the engine's caches before the baseline.
const WARM_UP_CYCLES = 30;
// Each window is closed once its page has had time to start, as a card seen for a moment is.
const SHOWN_MS = 400;
const SAMPLES = 5;
const SAMPLE_GAP_MS = 1_000;
const GROWTH_TARGET_PERCENT = 5;

const WINDOWS = [
  { create: 'create_overlay_window', close: 'close_overlay_window', args: {} },
  { create: 'create_popup_window', close: 'close_popup_window', args: {} },
  {
    create: 'create_auto_record_popup',
    close: 'close_auto_record_popup',
    args: { platform: 'zoom', platformDisplayName: 'Zoom' },
  },
];

interface Reading {
  rss: number;
  anon: number;
}

async function hostMemory(app: DesktopApp): Promise<Reading> {
  const samples: Reading[] = [];
  while (samples.length < SAMPLES) {
    await sleep(SAMPLE_GAP_MS);
    const pid = app.appPid();
    const memory = pid === undefined ? undefined : processMemoryKiB(pid);
    if (!memory) throw new Error('the app is not running');
    samples.push({ rss: memory.rssKiB, anon: memory.anonKiB });
  }
  return {
    rss: median(samples.map((sample) => sample.rss)),
    anon: median(samples.map((sample) => sample.anon)),
  };
}

it(`keeps the host flat over ${CYCLES} openings and closings of each small window`, async () => {
  const app = await DesktopApp.start({
    TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
  });
  try {
    await waitFor('the app process', () => Promise.resolve(app.appPid()));
    const cycle = async () => {
      for (const window of WINDOWS) {
        expect((await app.invoke(window.create, window.args)).ok).toBe(true);
        await sleep(SHOWN_MS);
        expect((await app.invoke(window.close)).ok).toBe(true);
      }
    };
    for (let done = 0; done < WARM_UP_CYCLES; done++) await cycle();
    const settled = await hostMemory(app);
    for (let done = 0; done < CYCLES; done++) await cycle();
    const after = await hostMemory(app);

    const perCycle = (after.anon - settled.anon) / CYCLES;
    const growth = (100 * (after.rss - settled.rss)) / settled.rss;
    const from =
      `RSS ${settled.rss} -> ${after.rss} KiB, anonymous ${settled.anon} -> ${after.anon} KiB,` +
      ` ${perCycle.toFixed(1)} KiB anonymous per cycle`;
    console.log(`host memory over ${CYCLES} small-window cycles: ${from}`);
    recordTarget({
      name: `host memory growth %, ${CYCLES} small-window cycles`,
      ratio: growth,
      target: GROWTH_TARGET_PERCENT,
      atMost: true,
      from,
    });
  } finally {
    await app.stop();
  }
});
