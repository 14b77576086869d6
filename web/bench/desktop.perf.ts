// Start-up time, memory and bridge round trips of the desktop app, side by
// side with WebKitGTK's bare MiniBrowser loading the same built page.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp } from '../e2e/desktop/desktop-app.ts';
import { descendants, treeMemoryKiB } from './process-memory.ts';
import { median } from './median.ts';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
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
  pageUrl = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}/index.html`;
});

afterAll(() => {
  server?.close();
});

async function waitForLoad(app: DesktopApp): Promise<void> {
  while (!(await app.session.execute<boolean>('return document.readyState === "complete"')))
    await sleep(5);
}

interface Sample {
  startupMs: number;
  pssKiB: number;
  rssKiB: number;
}

async function measure(
  start: () => Promise<DesktopApp>,
  load: (app: DesktopApp) => Promise<void>,
): Promise<Sample[]> {
  const samples: Sample[] = [];
  for (let run = 0; run < RUNS; run++) {
    const begin = performance.now();
    const app = await start();
    await load(app);
    const startupMs = performance.now() - begin;
    await sleep(1500); // let the processes settle before reading memory
    const memory = treeMemoryKiB(descendants(app.driverPid));
    samples.push({ startupMs, pssKiB: memory.pss, rssKiB: memory.rss });
    await app.stop();
  }
  return samples;
}

it('prints start-up, memory and bridge round trip beside the bare browser', async () => {
  const ours = await measure(
    () => DesktopApp.start(),
    (app) => waitForLoad(app),
  );
  const bare = await measure(
    () => DesktopApp.start({}, 30_000, { binary: MINIBROWSER, args: ['--automation'] }),
    async (app) => {
      await app.session.navigate(pageUrl);
      await waitForLoad(app);
    },
  );

  const app = await DesktopApp.start();
  await waitForLoad(app);
  const invokes = 1000;
  const roundTrip = await app.session.executeAsync<number>(
    `const [count, done] = arguments;
     (async () => {
       await window.__TOLVEK__.invoke('plugin:app|version');
       const begin = performance.now();
       for (let i = 0; i < count; i++) await window.__TOLVEK__.invoke('plugin:app|version');
       done((performance.now() - begin) / count);
     })();`,
    invokes,
  );
  await app.stop();

  const row = (name: string, a: number, b: number, unit: string) =>
    `${name.padEnd(34)}${(a.toFixed(1) + ' ' + unit).padStart(14)}${(b.toFixed(1) + ' ' + unit).padStart(14)}${(a / b).toFixed(2).padStart(9)}`;
  const lines = [
    `desktop bench (median of ${RUNS} runs each)`,
    `${''.padEnd(34)}${'tolvek'.padStart(14)}${'MiniBrowser'.padStart(14)}${'ratio'.padStart(9)}`,
    row(
      'exec to main page loaded',
      median(ours.map((s) => s.startupMs)),
      median(bare.map((s) => s.startupMs)),
      'ms',
    ),
    row(
      'memory, all processes (PSS)',
      median(ours.map((s) => s.pssKiB)) / 1024,
      median(bare.map((s) => s.pssKiB)) / 1024,
      'MiB',
    ),
    row(
      'memory, all processes (RSS)',
      median(ours.map((s) => s.rssKiB)) / 1024,
      median(bare.map((s) => s.rssKiB)) / 1024,
      'MiB',
    ),
    `bridge round trip: ${(roundTrip * 1000).toFixed(1)} us per invoke (mean of ${invokes})`,
  ];
  console.log(lines.join('\n'));
  expect(roundTrip).toBeGreaterThan(0);
});
