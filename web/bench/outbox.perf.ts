// Upload outbox operations per second through the bridge: one enqueue (the duplicate
// check, then the insert) and one dequeue (the due query, marking it processing, removing
// it) per cycle, each statement awaited in turn as the page sends them.
import { expect, it } from 'vitest';
import { UploadQueueStatements } from '../src/features/uploads/outbox/upload-queue-statements.ts';
import { DesktopApp } from '../e2e/desktop/desktop-app.ts';
import { median } from './median.ts';

const CYCLES = Number(process.env.BENCH_OUTBOX_CYCLES ?? 1000);
const ROUNDS = 3;

async function cyclesPerSecond(app: DesktopApp, prefix: string): Promise<number> {
  return app.session.executeAsync<number>(
    `const [sql, count, prefix, done] = arguments;
     (async () => {
       const invoke = window.__TOLVEK__.invoke;
       const db = await invoke('plugin:sql|load', { db: 'sqlite:tolvek.db' });
       const gradient = {
         vertices: Array.from({ length: 9 }, (_, i) => ({ x: (i % 3) / 2, y: Math.floor(i / 3) / 2 })),
         colors: Array.from({ length: 9 }, (_, i) => 4278190080 + i * 4097),
         themeName: 'Galaxy', patternName: 'Dramatic',
       };
       const begin = performance.now();
       for (let i = 0; i < count; i++) {
         const recordingId = prefix + i;
         const now = Math.floor(Date.now() / 1000);
         const [active] = await invoke('plugin:sql|select', { db, query: sql.countActive, values: [recordingId] });
         if (active.count > 0) throw new Error('duplicate');
         const payload = JSON.stringify({ userId: 'user-ada', recordingId,
           localAudioPath: '/data/local_recordings/' + recordingId + '.wav', mimeType: 'audio/wav',
           size: 5760044, duration: 180000, title: 'Conversation on Jun 13th at 09:00', gradientData: gradient });
         await invoke('plugin:sql|execute', { db, query: sql.insert,
           values: ['op-' + recordingId, 'upload_audio', recordingId, 'pending', 0, 0, now, null, payload, now, now] });
         const [due] = await invoke('plugin:sql|select', { db, query: sql.due, values: [now, 1] });
         await invoke('plugin:sql|execute', { db, query: sql.markProcessing, values: [now, due.id] });
         await invoke('plugin:sql|execute', { db, query: sql.remove, values: [due.id] });
       }
       done(count / ((performance.now() - begin) / 1000));
     })().catch((error) => done(-1));`,
    UploadQueueStatements,
    CYCLES,
    prefix,
  );
}

it('prints outbox enqueue + dequeue cycles per second through the bridge', async () => {
  const app = await DesktopApp.start();
  const rates: number[] = [];
  try {
    for (let round = 0; round < ROUNDS; round++)
      rates.push(await cyclesPerSecond(app, `bench-${round}-`));
  } finally {
    await app.stop();
  }
  const rate = median(rates);
  console.log(
    [
      `outbox bench (${CYCLES} cycles of enqueue + dequeue, 5 statements each, median of ${ROUNDS} rounds)`,
      `enqueue + dequeue through the bridge${rate.toFixed(0).padStart(10)} cycles/s${(1000 / rate).toFixed(2).padStart(10)} ms each`,
    ].join('\n'),
  );
  expect(rate).toBeGreaterThan(0);
});
