// Single-row inserts per second through the bridge (a page's execute calls,
// one awaited after the other) beside the same statement run directly on
// SQLite in C++ on the same file. Target: the bridge at least 30% of direct.
// Then the library's way of writing a page of the list: 250 rows in one
// batch call, one transaction committed before it answers. Target: at least
// 80% of direct inserts per row.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { expect, it } from 'vitest';
import { DesktopApp, waitFor } from '../e2e/desktop/desktop-app.ts';
import { median } from './median.ts';
import { recordTarget } from './targets.ts';

const INSERTS = Number(process.env.BENCH_INSERTS ?? 2000);
const ROUNDS = 3;

const INSERT =
  'INSERT INTO recordings (id, title, description, recording_at, created_at, duration, folder_data, ' +
  'gradient_data, summarization_data, has_summarization, updated_at) ' +
  "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, strftime('%s','now'))";

// Inserts per script call: each call must end within the web driver's script time-out even
// when the disk is slow, so the inserts go in batches and only their own time is added up.
const BATCH = 200;

// After each batch, a few calls that show where an insert's time goes, timed apart from the
// inserts: a bare message the host refuses at once (the web view's own round trip) and a
// statement that touches no disk (that round trip plus the hop to the database's thread and back).
const CONTEXT_CALLS = 20;

interface BridgeRound {
  insertsPerSecond: number;
  messageUs: number;
  noDiskStatementUs: number;
}

async function bridgeRound(app: DesktopApp, prefix: string): Promise<BridgeRound> {
  const spentMs = { inserts: 0, message: 0, noDisk: 0 };
  let contextCalls = 0;
  for (let from = 0; from < INSERTS; from += BATCH) {
    const batch = await app.session.executeAsync<typeof spentMs>(
      `const [query, from, to, prefix, contextCalls, done] = arguments;
       (async () => {
         const invoke = window.__TOLVEK__.invoke;
         await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
         const gradient = JSON.stringify({ themeName: 'dusk', patternName: 'waves', vertices: [0.1, 0.4], colors: ['#123'] });
         const begin = performance.now();
         for (let i = from; i < to; i++) {
           await invoke('plugin:sql|execute', {
             db: 'sqlite:tolvek.db',
             query,
             values: [prefix + i, 'Conversation on Jan 1st at 09:30', null, '2025-01-01T09:30:00.000Z',
                      '2025-01-01T09:30:00.000Z', 1800, null, gradient, null, 0],
           });
         }
         const inserts = performance.now() - begin;
         const timed = async (call) => {
           const start = performance.now();
           for (let i = 0; i < contextCalls; i++) await call();
           return performance.now() - start;
         };
         const message = await timed(() => window.webkit.messageHandlers.tolvek.postMessage('').catch(() => null));
         const noDisk = await timed(() => invoke('plugin:sql|select', { db: 'sqlite:tolvek.db', query: 'SELECT 1' }));
         done({ inserts, message, noDisk });
       })().catch((error) => done({ inserts: -1, message: -1, noDisk: -1 }));`,
      INSERT,
      from,
      Math.min(from + BATCH, INSERTS),
      prefix,
      CONTEXT_CALLS,
    );
    if (batch.inserts < 0) throw new Error('an insert through the bridge failed');
    spentMs.inserts += batch.inserts;
    spentMs.message += batch.message;
    spentMs.noDisk += batch.noDisk;
    contextCalls += CONTEXT_CALLS;
  }
  return {
    insertsPerSecond: INSERTS / (spentMs.inserts / 1000),
    messageUs: (spentMs.message * 1000) / contextCalls,
    noDiskStatementUs: (spentMs.noDisk * 1000) / contextCalls,
  };
}

const PAGE = 250;

/** Rows per second written a page at a time, each page one batch call through the bridge. */
async function batchRound(app: DesktopApp, prefix: string): Promise<number> {
  let spentMs = 0;
  for (let from = 0; from < INSERTS; from += PAGE) {
    const spent = await app.session.executeAsync<number>(
      `const [query, from, to, prefix, done] = arguments;
       (async () => {
         const invoke = window.__TOLVEK__.invoke;
         await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
         const gradient = JSON.stringify({ themeName: 'dusk', patternName: 'waves', vertices: [0.1, 0.4], colors: ['#123'] });
         const statements = [];
         for (let i = from; i < to; i++) {
           statements.push({ query, values: [prefix + i, 'Conversation on Jan 1st at 09:30', null,
             '2025-01-01T09:30:00.000Z', '2025-01-01T09:30:00.000Z', 1800, null, gradient, null, 0] });
         }
         const begin = performance.now();
         await invoke('plugin:sql|batch', { db: 'sqlite:tolvek.db', statements });
         done(performance.now() - begin);
       })().catch(() => done(-1));`,
      INSERT,
      from,
      Math.min(from + PAGE, INSERTS),
      prefix,
    );
    if (spent < 0) throw new Error('a batch through the bridge failed');
    spentMs += spent;
  }
  return INSERTS / (spentMs / 1000);
}

function directInsertsPerSecond(file: string, prefix: string): number {
  const tool = process.env.TOLVEK_SQL_BENCH;
  if (!tool) throw new Error('TOLVEK_SQL_BENCH names the direct insert tool');
  return Number(execFileSync(tool, [file, String(INSERTS), prefix], { encoding: 'utf8' }).trim());
}

it('prints bridge inserts per second beside direct SQLite inserts', async () => {
  const app = await DesktopApp.start();
  // The page's own start-up work shares the connection: let it finish first.
  await waitFor(
    'the page to load',
    async () =>
      (await app.session.execute<boolean>('return document.readyState === "complete"')) ||
      undefined,
  );
  const file = join(app.home, 'data', 'com.stavrel.tolvek-desktop-app', 'tolvek.db');
  const bridge: BridgeRound[] = [];
  const batched: number[] = [];
  const direct: number[] = [];
  try {
    // Alternate them so that none gets the emptier table or the warmer cache.
    for (let round = 0; round < ROUNDS; round++) {
      bridge.push(await bridgeRound(app, `bridge-${round}-`));
      batched.push(await batchRound(app, `batch-${round}-`));
      direct.push(directInsertsPerSecond(file, `direct-${round}-`));
    }
  } finally {
    await app.stop();
  }
  const ours = median(bridge.map((round) => round.insertsPerSecond));
  const bare = median(direct);
  const paged = median(batched);
  const noDiskUs = median(bridge.map((round) => round.noDiskStatementUs));
  const row = (name: string, perSecond: number) =>
    `${name.padEnd(34)}${perSecond.toFixed(0).padStart(10)} inserts/s${(1e6 / perSecond).toFixed(1).padStart(10)} us each`;
  const callRow = (name: string, us: number) =>
    `${name.padEnd(54)}${us.toFixed(1).padStart(10)} us each`;
  console.log(
    [
      `database bench (${INSERTS} single-row inserts, median of ${ROUNDS} rounds)`,
      row('execute through the bridge', ours),
      row('same statement, direct C++', bare),
      row(`pages of ${PAGE} in one batch call`, paged),
      'where an insert through the bridge goes (calls between its batches):',
      callRow('  web view message round trip', median(bridge.map((round) => round.messageUs))),
      callRow('  SELECT 1 through the bridge (+ the SQL thread hop)', noDiskUs),
      callRow('  the insert beyond that, in the app', 1e6 / ours - noDiskUs),
      // What the ratio would be if the insert cost in the app just what it costs directly.
      `${'  ratio with the insert at its direct cost'.padEnd(54)}${(1e6 / bare / (noDiskUs + 1e6 / bare)).toFixed(2).padStart(10)}`,
    ].join('\n'),
  );
  recordTarget({
    name: 'SQL insert through the bridge / direct',
    ratio: ours / bare,
    target: 0.3,
    atMost: false,
    from: `${ours.toFixed(0)} / ${bare.toFixed(0)} inserts per s`,
  });
  recordTarget({
    name: `SQL page of ${PAGE} in one batch / direct`,
    ratio: paged / bare,
    target: 0.8,
    atMost: false,
    from: `${paged.toFixed(0)} / ${bare.toFixed(0)} inserts per s`,
  });
  expect(ours).toBeGreaterThan(0);
  expect(bare).toBeGreaterThan(0);
});
