// Start-up, memory and bridge round trips of the desktop app, side by side with
// WebKitGTK's bare MiniBrowser loading the same built page, and the bridge
// beside the web view's own message round trip (tools/bridge_floor).
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, readdirSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import type { RunningStandin } from '../../standin/src/harness.ts';
import { serveSignedInInterface } from '../e2e/support/dev-address.ts';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { descendants, processMemoryKiB, type ProcessMemory } from './process-memory.ts';
import { startedAtEpochMs } from './process-start.ts';
import { median } from './median.ts';
import { recordTarget } from './targets.ts';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const INVOKES = 1000;
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DIST = join(import.meta.dirname, '..', 'dist');
const TYPES: Record<string, string> = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.webp': 'image/webp',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain',
};

let server: Server;
let pageUrl = '';

beforeAll(async () => {
  server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname));
    let file = join(DIST, path);
    if (!file.startsWith(DIST) || !existsSync(file) || statSync(file).isDirectory())
      file = join(DIST, 'index.html');
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const address = server.address();
  // The page the app opens on when nobody is signed in: the sign-in page (any path is
  // answered with index.html, and the browser build routes by path).
  pageUrl = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}/login`;
});

afterAll(() => {
  server?.close();
});

async function waitForLoad(app: DesktopApp): Promise<void> {
  while (!(await app.session.execute<boolean>('return document.readyState === "complete"')))
    await sleep(5);
}

/** Wall-clock time of the page's first contentful paint. */
function firstPaintAt(app: DesktopApp): Promise<number> {
  return waitFor('the first paint', async () => {
    const at = await app.session.execute<number | null>(
      `const paint = performance.getEntriesByName('first-contentful-paint')[0];
       return paint ? performance.timeOrigin + paint.startTime : null;`,
    );
    return at ?? undefined;
  });
}

// The processes by their part: the host (the app, or MiniBrowser itself), the web and
// network processes (the kernel keeps 15 characters of a name).
const PARTS: [string, (name: string, isHost: boolean) => boolean][] = [
  ['host process', (_, isHost) => isHost],
  ['web process', (name) => name.startsWith('WebKitWebProces')],
  ['network process', (name) => name.startsWith('WebKitNetworkPr')],
  ['other', () => true],
];

interface Sample {
  loadedMs: number;
  firstPaintMs: number;
  pssKiB: Map<string, number>;
  rssKiB: number;
}

/** One start of an app: how it is launched and how its page is loaded. */
interface Side {
  start: () => Promise<DesktopApp>;
  load: (app: DesktopApp) => Promise<void>;
}

async function sampleOnce({ start, load }: Side): Promise<Sample> {
  const begin = performance.now();
  const app = await start();
  try {
    await load(app);
    const loadedMs = performance.now() - begin;
    const host = app.appPid();
    if (host === undefined) throw new Error('the app process is gone');
    const firstPaintMs = (await firstPaintAt(app)) - startedAtEpochMs(host);
    await sleep(1500); // let the processes settle before reading memory
    const processes = descendants(app.driverPid)
      .map(processMemoryKiB)
      .filter((p): p is ProcessMemory => !!p && p.name !== 'WebKitWebDriver');
    const pssKiB = new Map<string, number>();
    for (const one of processes) {
      const [part] = PARTS.find(([, matches]) => matches(one.name, one.pid === host))!;
      pssKiB.set(part, (pssKiB.get(part) ?? 0) + one.pssKiB);
    }
    pssKiB.set(
      'all processes',
      processes.reduce((sum, p) => sum + p.pssKiB, 0),
    );
    return {
      loadedMs,
      firstPaintMs,
      pssKiB,
      rssKiB: processes.reduce((sum, p) => sum + p.rssKiB, 0),
    };
  } finally {
    await app.stop();
  }
}

/**
 * Both sides, one start of each in turn: shared libraries count in PSS by how many
 * processes on the machine map them, so runs taken apart would weigh the machine's
 * moment as much as the app.
 */
async function measureSideBySide(ours: Side, bare: Side): Promise<[Sample[], Sample[]]> {
  const samples: [Sample[], Sample[]] = [[], []];
  for (let run = 0; run < RUNS; run++) {
    samples[0].push(await sampleOnce(ours));
    samples[1].push(await sampleOnce(bare));
  }
  return samples;
}

/** How the app draws its pages on this machine (it composites through GL only on a GPU). */
function drawingMode(): string {
  const renderNode =
    existsSync('/dev/dri') && readdirSync('/dev/dri').some((n) => n.startsWith('renderD'));
  return renderNode
    ? 'the app composites pages through the GPU'
    : 'no graphics device: the app draws pages without GPU compositing, MiniBrowser through emulated GL';
}

const USER = { uid: 'user-ben', email: 'ben@example.com', displayName: 'Ben Okafor' };
// Opens the library at once and notes the wall-clock time its first row appears.
const LIBRARY_ROWS_PROBE = `
  localStorage.setItem('hasCompletedOnboarding', 'true');
  if (!location.hash) location.hash = '#/app';
  new MutationObserver((_, observer) => {
    if (document.querySelector('[role="row"]')) {
      window.__benchRowsAt = performance.timeOrigin + performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true });`;

const CACHED_RECORDINGS = 250;

function cachedList(count: number) {
  const start = Date.UTC(2025, 5, 1, 12);
  return Array.from({ length: count }, (_, index) => {
    const at = new Date(start - index * 3_600_000).toISOString();
    return {
      id: `cached-${String(index).padStart(4, '0')}`,
      title: `Cached recording ${index}`,
      recordingAt: at,
      createdAt: at,
      duration: 300 + index,
      tags: [],
    };
  });
}

function libraryRowsAt(app: DesktopApp): Promise<number> {
  return waitFor(
    'the library rows',
    async () =>
      (await app.session.execute<number | null>('return window.__benchRowsAt ?? null')) ??
      undefined,
    60_000,
  );
}

/** Where a returning user's start-up spends its time, each from exec, in ms. */
interface RowsTimeline {
  navigation: number; // the page's document starts
  firstPaint: number;
  organisation: number; // the service hears the organisation asked for (the library waits for it)
  rows: number;
}

/** The marks of the start that showed the cached rows at `rowsAt`: the page's own and the service's. */
async function rowsTimeline(
  app: DesktopApp,
  rowsAt: number,
  control: RunningStandin['control'],
): Promise<RowsTimeline> {
  const exec = startedAtEpochMs(app.appPid()!);
  const marks = await app.session.execute<{ origin: number; paint: number }>(
    `const paint = performance.getEntriesByName('first-contentful-paint')[0];
     return { origin: performance.timeOrigin, paint: paint ? paint.startTime : NaN };`,
  );
  const [asked] = await control.requests({ method: 'GET', path: '/api/v1/organization/current' });
  return {
    navigation: marks.origin - exec,
    firstPaint: marks.origin + marks.paint - exec,
    organisation: asked ? asked.time - exec : NaN,
    rows: rowsAt - exec,
  };
}

/** How many recordings the app's local copy of the list holds. */
function cachedCount(app: DesktopApp): Promise<number> {
  return app.session.executeAsync<number>(
    `const done = arguments[0];
     (async () => {
       const db = await window.__TOLVEK__.invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
       const rows = await window.__TOLVEK__.invoke('plugin:sql|select',
         { db, query: 'SELECT count(*) AS n FROM recordings', values: [] });
       done(rows[0].n);
     })().catch(() => done(0));`,
  );
}

/**
 * Exec to the first library rows on screen of a returning user: signed in, with the list
 * of 250 recordings in the local cache from the last run, and the service holding its
 * answer, so the rows on screen are the cached ones. None when the development address
 * stayed taken by other runs on this machine (the rest still prints).
 */
async function libraryRowsMs(): Promise<RowsTimeline[]> {
  const served = await serveSignedInInterface(USER, LIBRARY_ROWS_PROBE).catch((error: unknown) => {
    console.warn(`library rows not measured: ${String(error)}`);
    return undefined;
  });
  if (!served) return [];
  const { control } = served.standin;
  await control.setFixture('recordings', { [USER.uid]: cachedList(CACHED_RECORDINGS) });
  const runs: RowsTimeline[] = [];
  try {
    for (let run = 0; run < RUNS; run++) {
      await control.clearFaults();
      let app = await DesktopApp.start({ TOLVEK_DEV_SERVER: '1' });
      try {
        await libraryRowsAt(app);
        await waitFor('the cached list', async () =>
          (await cachedCount(app)) >= CACHED_RECORDINGS ? true : undefined,
        );
        await control.fault({ method: 'GET', path: '/api/v1/recordings', stall: true });
        await control.clearRequests();
        app = await app.restart();
        runs.push(await rowsTimeline(app, await libraryRowsAt(app), control));
      } finally {
        await control.clearFaults();
        await app.stop();
      }
    }
  } finally {
    await served.stop();
  }
  return runs;
}

// Round trips are timed in slices of calls; a round's figure is the median slice, so that a
// stall of the machine during one slice does not carry the round, on either side.
const SLICES = 10;

/**
 * Round trips in the app's page, in microseconds: invoke, and a bare message the host
 * refuses at once (the web view and the page's own share of the invoke). The two take turns
 * slice by slice, so that neither gets the page's busy start-up or its quieter moments alone.
 */
async function invokeRoundTripUs(): Promise<{ invoke: number; bare: number }> {
  const app = await DesktopApp.start();
  try {
    await waitForLoad(app);
    const slices = await app.session.executeAsync<{ invoke: number[]; bare: number[] }>(
      `const [perSlice, sliceCount, done] = arguments;
       const calls = {
         invoke: () => window.__TOLVEK__.invoke('plugin:app|version'),
         bare: () => window.webkit.messageHandlers.tolvek.postMessage('').catch(() => null),
       };
       const spent = { invoke: [], bare: [] };
       (async () => {
         for (const call of Object.values(calls)) await call();
         for (let slice = 0; slice < sliceCount; slice++) {
           for (const [name, call] of Object.entries(calls)) {
             const begin = performance.now();
             for (let i = 0; i < perSlice; i++) await call();
             spent[name].push(((performance.now() - begin) * 1000) / perSlice);
           }
         }
         done(spent);
       })();`,
      INVOKES / SLICES,
      SLICES,
    );
    return { invoke: median(slices.invoke), bare: median(slices.bare) };
  } finally {
    await app.stop();
  }
}

/** The same round trip with nothing but the web view's message handler, in microseconds. */
function floorRoundTripUs(): number {
  const tool = process.env.TOLVEK_BRIDGE_FLOOR;
  if (!tool) throw new Error('TOLVEK_BRIDGE_FLOOR names the floor program');
  const slices = Array.from({ length: SLICES }, () =>
    Number(
      execFileSync(tool, [String(INVOKES / SLICES)], { encoding: 'utf8', timeout: 60_000 }).trim(),
    ),
  );
  return median(slices);
}

it('prints start-up, memory and bridge round trip beside the bare browser', async () => {
  const [ours, bare] = await measureSideBySide(
    { start: () => DesktopApp.start(), load: (app) => waitForLoad(app) },
    {
      start: () => DesktopApp.start({}, 30_000, { binary: MINIBROWSER, args: ['--automation'] }),
      load: async (app) => {
        await app.session.navigate(pageUrl);
        await waitForLoad(app);
      },
    },
  );
  const timelines = await libraryRowsMs();
  const rows = timelines.map((timeline) => timeline.rows);
  const step = (name: string, part: keyof RowsTimeline) =>
    `  ${name.padEnd(32)}${(median(timelines.map((timeline) => timeline[part])).toFixed(0) + ' ms').padStart(14)}`;
  // Alternated, so that neither side gets the quieter moment of the machine.
  const invoke: number[] = [];
  const bareInPage: number[] = [];
  const floor: number[] = [];
  for (let round = 0; round < 3; round++) {
    const inPage = await invokeRoundTripUs();
    invoke.push(inPage.invoke);
    bareInPage.push(inPage.bare);
    floor.push(floorRoundTripUs());
  }

  const row = (name: string, a: number, b: number, unit: string) =>
    `${name.padEnd(34)}${(a.toFixed(1) + ' ' + unit).padStart(14)}${(b.toFixed(1) + ' ' + unit).padStart(14)}${(a / b).toFixed(2).padStart(9)}`;
  const mib = (samples: Sample[], part: string) =>
    median(samples.map((s) => s.pssKiB.get(part) ?? 0)) / 1024;
  const loaded = [median(ours.map((s) => s.loadedMs)), median(bare.map((s) => s.loadedMs))];
  const painted = [
    median(ours.map((s) => s.firstPaintMs)),
    median(bare.map((s) => s.firstPaintMs)),
  ];
  const memory = [mib(ours, 'all processes'), mib(bare, 'all processes')];
  const roundTrip = [median(invoke), median(floor)];
  console.log(
    [
      `desktop bench (median of ${RUNS} runs each; bridge: median of 3 rounds, each the median of ${SLICES} slices of ${INVOKES / SLICES} calls)`,
      drawingMode(),
      `${''.padEnd(34)}${'tolvek'.padStart(14)}${'MiniBrowser'.padStart(14)}${'ratio'.padStart(9)}`,
      row('exec to first paint', painted[0], painted[1], 'ms'),
      rows.length > 0
        ? row('exec to cached library rows', median(rows), painted[1], 'ms')
        : `${'exec to cached library rows'.padEnd(34)}${'not measured'.padStart(14)}`,
      ...(timelines.length > 0
        ? [
            '  of which, from exec (medians):',
            step('the page document starts', 'navigation'),
            step('its first paint', 'firstPaint'),
            step('the organisation is asked for', 'organisation'),
            step('the cached rows show', 'rows'),
          ]
        : []),
      row('start to main page loaded', loaded[0], loaded[1], 'ms'),
      ...['all processes', ...PARTS.map(([part]) => part)]
        .filter((part) => mib(ours, part) + mib(bare, part) > 0)
        .map((part) => row(`memory (PSS), ${part}`, mib(ours, part), mib(bare, part), 'MiB')),
      row(
        'memory (RSS), all processes',
        median(ours.map((s) => s.rssKiB)) / 1024,
        median(bare.map((s) => s.rssKiB)) / 1024,
        'MiB',
      ),
      `${''.padEnd(34)}${'invoke'.padStart(14)}${'web view'.padStart(14)}`,
      row('message round trip', roundTrip[0], roundTrip[1], 'us'),
      row('bare message in the app page', median(bareInPage), roundTrip[1], 'us'),
    ].join('\n'),
  );
  const ms = (value: number) => `${value.toFixed(0)} ms`;
  recordTarget({
    name: 'invoke round trip / web view message',
    ratio: roundTrip[0] / roundTrip[1],
    target: 1.3,
    atMost: true,
    from: `${roundTrip[0].toFixed(1)} us / ${roundTrip[1].toFixed(1)} us`,
  });
  recordTarget({
    name: 'memory of all processes (PSS) / bare',
    ratio: memory[0] / memory[1],
    target: 1.05,
    atMost: true,
    from: `${memory[0].toFixed(0)} MiB / ${memory[1].toFixed(0)} MiB`,
  });
  recordTarget({
    name: 'exec to first paint / bare',
    ratio: painted[0] / painted[1],
    target: 0.8,
    atMost: true,
    from: `${ms(painted[0])} / ${ms(painted[1])}`,
  });
  if (rows.length > 0)
    recordTarget({
      name: 'exec to cached library rows / bare paint',
      ratio: median(rows) / painted[1],
      target: 0.8,
      atMost: true,
      from: `${ms(median(rows))} / ${ms(painted[1])}`,
    });
  expect(roundTrip[0]).toBeGreaterThan(0);
  expect(roundTrip[1]).toBeGreaterThan(0);
});
