// Memory that must not creep while the app waits or is used in circles: the host's and the
// web processes' resident memory after trips between the library and a recording,
// and over a stretch hidden in the tray, each against where it settled. Target: within 5 %.
// The hidden stretch is BENCH_HIDDEN_SECONDS long (120 s by default; an hour is the real
// case) and the trips BENCH_TRIPS (100).
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
import { serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { DesktopApp } from '../e2e/desktop/desktop-app.ts';
import { pageScript } from '../e2e/desktop/support/page-script.ts';
import { median } from './median.ts';
import { descendants, processMemoryKiB } from './process-memory.ts';
import { recordTarget } from './targets.ts';

const TRIPS = Number(process.env.BENCH_TRIPS ?? 100);
// Trips that load the pages' code and fill the caches before the baseline is read. Over
// 200 trips the web processes rose by about 45 MiB up to the 40th and then held within
// 2 %, while the script heap left after a full collection stayed at about 26 MiB, the
// page's elements and cached queries stayed level and no blob URL was left
// unrevoked: the rise is the engine's own (compiled code, caches, allocator pages), not
// the page's. A baseline read before the 40th trip reads a process still warming up.
const WARM_UP_TRIPS = 50;
const HIDDEN_SECONDS = Number(process.env.BENCH_HIDDEN_SECONDS ?? 120);
const SETTLE_MS = 5_000;
const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const RECORDING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';
const GROWTH_TARGET_PERCENT = 5;

// Each reading is the process's resident set, not its proportional share: the engine's
// libraries are shared with every other web view on the machine, so a share moves by tens
// of MiB as other programs start and end, while nothing of ours changed. The anonymous
// part (the heaps) is printed beside it.
interface Reading {
  rss: number;
  anon: number;
}
type Memory = { host: Reading; web: Reading };

/** Resident memory in KiB of the host alone and of its web processes together. */
function memory(app: DesktopApp): Memory {
  const root = app.appPid();
  if (root === undefined) throw new Error('the app is not running');
  const web = { rss: 0, anon: 0 };
  for (const pid of descendants(root)) {
    const one = processMemoryKiB(pid);
    if (!one?.name.startsWith('WebKitWebProc')) continue;
    web.rss += one.rssKiB;
    web.anon += one.anonKiB;
  }
  const host = processMemoryKiB(root);
  return { host: { rss: host?.rssKiB ?? 0, anon: host?.anonKiB ?? 0 }, web };
}

// The page's script heap is collected in a sawtooth: between two full collections it runs
// from about 26 MiB live up to some 60 MiB, so one reading of the web processes can land
// anywhere in that span. A reading is the median of several, spread over more than a
// collection's idle delay.
const SAMPLES = 7;
const SAMPLE_GAP_MS = 2_000;

async function settledMemory(app: DesktopApp): Promise<Memory> {
  await sleep(SETTLE_MS);
  const samples = [memory(app)];
  while (samples.length < SAMPLES) {
    await sleep(SAMPLE_GAP_MS);
    samples.push(memory(app));
  }
  const middle = (part: 'host' | 'web'): Reading => ({
    rss: median(samples.map((sample) => sample[part].rss)),
    anon: median(samples.map((sample) => sample[part].anon)),
  });
  return { host: middle('host'), web: middle('web') };
}

const mib = (kib: number) => (kib / 1024).toFixed(1);

function record(stretch: string, settled: Memory, after: Memory) {
  for (const part of ['host', 'web'] as const) {
    const growth = (100 * (after[part].rss - settled[part].rss)) / settled[part].rss;
    const name = `${part === 'host' ? 'host' : 'web processes'} memory growth %, ${stretch}`;
    const from =
      `RSS ${mib(settled[part].rss)} -> ${mib(after[part].rss)} MiB` +
      ` (anonymous ${mib(settled[part].anon)} -> ${mib(after[part].anon)})`;
    console.log(`${name}: ${growth.toFixed(2)} % (${from})`);
    recordTarget({ name, ratio: growth, target: GROWTH_TARGET_PERCENT, atMost: true, from });
  }
}

it(`keeps memory flat over ${TRIPS} trips to a recording and ${HIDDEN_SECONDS} s hidden`, async () => {
  const served = await serveSignedInInterface(USER);
  let app: DesktopApp | undefined;
  try {
    app = await DesktopApp.start({
      TOLVEK_DEV_SERVER: '1',
      TOLVEK_OS_SIM: JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} }),
    });
    const { openPastOnboarding, present, inPage } = pageScript(() => app!.session);
    await openPastOnboarding('#/app');
    await present('[role="row"]', 60_000);

    const trip = async () => {
      await inPage(`location.hash = arguments[0];`, `#/app/recordings/${RECORDING}`);
      await present(`[data-recording-id="${RECORDING}"]`, 30_000);
      await inPage(`location.hash = '#/app';`);
      await present('[role="row"]', 30_000);
    };
    const fresh = memory(app);
    for (let done = 0; done < WARM_UP_TRIPS; done++) await trip();
    const settled = await settledMemory(app);
    console.log(
      `memory (RSS) over the ${WARM_UP_TRIPS} warm-up trips: host ${mib(fresh.host.rss)} -> ${mib(settled.host.rss)} MiB, web processes ${mib(fresh.web.rss)} -> ${mib(settled.web.rss)} MiB`,
    );
    for (let done = 0; done < TRIPS; done++) await trip();
    record(`${TRIPS} trips library <-> recording`, settled, await settledMemory(app));

    expect((await app.invoke('hide_main_window')).error).toBeUndefined();
    const hidden = await settledMemory(app);
    await sleep(HIDDEN_SECONDS * 1000);
    record(`${HIDDEN_SECONDS} s hidden in the tray`, hidden, await settledMemory(app));
  } finally {
    await app?.stop();
    await served.stop();
  }
});
