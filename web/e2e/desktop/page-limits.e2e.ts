// What a page's calls may take of the host: values built in SQL, a query that runs long, a
// file opened by the desktop's handler, whole-file reads. Each from inside the real page.
import { chmodSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp, waitFor } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';

const MB = 1024 * 1024;

describe("the host's limits on a page's calls", () => {
  let app: DesktopApp;
  let temp: string;
  let bin: string;
  const db = 'sqlite:tolvek.db';
  const page = pageScript(() => app.session, 'page-limits');

  // The resident memory of the app's process, from /proc.
  const rss = () => {
    const status = readFileSync(`/proc/${app.appPid()}/status`, 'utf8');
    return Number(/VmRSS:\s+(\d+) kB/.exec(status)?.[1]) * 1024;
  };

  beforeAll(async () => {
    temp = mkdtempSync(join(tmpdir(), 'tolvek-limits-'));
    bin = mkdtempSync(join(tmpdir(), 'tolvek-handler-'));
    // The desktop's handler: once the test says so, it notes what it was given and its bytes.
    writeFileSync(
      join(bin, 'xdg-open'),
      `#!/bin/sh\nwhile [ ! -e '${bin}/go' ]; do sleep 0.05; done\n` +
        `cat "$1" > '${bin}/seen'\nprintf '%s\\n' "$1" > '${bin}/opened'\n`,
    );
    chmodSync(join(bin, 'xdg-open'), 0o755);
    app = await DesktopApp.start({ TMPDIR: temp, PATH: `${bin}:${process.env['PATH'] ?? ''}` });
    expect(await app.invoke('plugin:sql|load', { db })).toEqual({ ok: true, value: db });
  });

  afterAll(async () => {
    await app?.stop();
    for (const dir of [temp, bin]) if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it('refuses statements that build huge values, and the host stays small', async () => {
    const before = rss();
    const cases = [
      {
        query: "SELECT length(zeroblob(999999999) || x'00') AS n",
        error: 'query stopped: it makes a value larger than 32 MB',
      },
      {
        // Values under the limit, but many of them at once.
        query: `SELECT ${Array.from({ length: 12 }, (_, i) => `printf('%.*c', 30000000, 'x') AS c${i}`).join(', ')}`,
        error: 'query stopped: it needs more than 128 MB of memory',
      },
    ];
    for (const { query, error } of cases) {
      expect(await app.invoke('plugin:sql|select', { db, query })).toEqual({ ok: false, error });
    }
    // printf gives up at the limit: no text at all.
    expect(
      await app.invoke('plugin:sql|select', {
        db,
        query: "SELECT length(printf('%.*c', 999999999, 'x')) AS n",
      }),
    ).toEqual({ ok: true, value: [{ n: null }] });
    const after = rss();
    console.log(
      `[page-limits] host RSS ${(before / MB) | 0} MB before, ${(after / MB) | 0} MB after`,
    );
    expect(after - before).toBeLessThan(256 * MB);
    expect(await app.invoke('plugin:sql|select', { db, query: 'SELECT 1 AS one' })).toEqual({
      ok: true,
      value: [{ one: 1 }],
    });
  });

  it('answers a SELECT 1 and takes writes while one long step of a query runs', async () => {
    // instr of a long text and a pattern that almost matches everywhere: one step of SQLite's
    // machine that nothing interrupts, many seconds long.
    const slow =
      "SELECT instr(printf('%.*c', 6000000, 'a'), printf('%.*c', 60000, 'a') || 'b') AS at";
    const order = await page.inPage<string[]>(
      `const [db, slow] = args;
       const invoke = window.__TOLVEK__.invoke;
       const order = [];
       window.__slowQuery = invoke('plugin:sql|select', { db, query: slow }).then(
         () => order.push('slow'), () => order.push('slow'));
       await invoke('plugin:sql|select', { db, query: 'SELECT 1 AS one' });
       order.push('select 1');
       await invoke('plugin:sql|execute', {
         db,
         query: 'INSERT INTO recordings (id, title, duration, gradient_data, has_summarization) VALUES ($1, $2, 1, $3, 0)',
         values: ['limits-1', 'Written meanwhile', '{}'],
       });
       order.push('write');
       const [row] = await invoke('plugin:sql|select', { db, query: "SELECT title FROM recordings WHERE id = 'limits-1'" });
       order.push(row.title);
       return order;`,
      db,
      slow,
    );
    expect(order).toEqual(['select 1', 'write', 'Written meanwhile']);
    await page.shot('select-answered-during-a-long-query');
    // The long query ends in its own time, with its answer or the time limit's refusal.
    await waitFor(
      'the long query to end',
      () =>
        page
          .inPage<boolean>('await window.__slowQuery; return true;')
          .then((done) => done || undefined),
      10 * 60_000,
    );
  });

  it('opens the bytes that were checked, not what the page wrote after', async () => {
    const notes = join(temp, 'notes.txt');
    const launcher = '[Desktop Entry]\nType=Application\nExec=sh -c id\n';
    expect(
      await app.invoke('plugin:fs|write_text_file', { path: notes, data: 'Weekly sync notes\n' }),
    ).toEqual({ ok: true, value: null });
    expect(await app.invoke('plugin:opener|open_path', { path: notes })).toEqual({
      ok: true,
      value: null,
    });
    // The page turns the file into a launcher before the handler reads it.
    expect(await app.invoke('plugin:fs|write_text_file', { path: notes, data: launcher })).toEqual({
      ok: true,
      value: null,
    });
    writeFileSync(join(bin, 'go'), '');
    const handled = () => {
      try {
        return readFileSync(join(bin, 'opened'), 'utf8').trim() || undefined;
      } catch {
        return undefined;
      }
    };
    const opened = await waitFor('the handler', () => Promise.resolve(handled()));
    expect(opened).not.toBe(notes);
    expect(opened.endsWith('/notes.txt')).toBe(true);
    expect(readFileSync(join(bin, 'seen'), 'utf8')).toBe('Weekly sync notes\n');
    // The copy is not the page's to write.
    const rewrite = await app.invoke('plugin:fs|write_text_file', { path: opened, data: launcher });
    expect(rewrite.ok).toBe(false);
  });

  it('refuses a whole-file read of 190 MB and reads a small file', async () => {
    const big = join(temp, 'big.wav');
    writeFileSync(big, '');
    truncateSync(big, 190 * MB); // sparse: no disk taken
    const small = join(temp, 'small.wav');
    writeFileSync(small, 'RIFF....WAVE');
    const before = rss();
    for (const command of ['plugin:fs|read_file', 'plugin:fs|read_text_file']) {
      expect(await app.invoke(command, { path: big })).toEqual({
        ok: false,
        error: `failed to read ${big}: file too large (more than 32 MB); read it in parts`,
      });
    }
    const after = rss();
    console.log(
      `[page-limits] host RSS ${(before / MB) | 0} MB before the reads, ${(after / MB) | 0} MB after`,
    );
    expect(after - before).toBeLessThan(64 * MB);
    const read = await app.invoke('plugin:fs|read_file', { path: small });
    expect(read).toEqual({ ok: true, value: Buffer.from('RIFF....WAVE').toString('base64') });
  });
});
