import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';

// Plugin commands called from the main window's page, against the real host.
describe('desktop plugins from the page', () => {
  let app: DesktopApp;
  let server: Server;
  let port = 0;
  let connections = 0;
  const body = Buffer.alloc(3 * 1024 * 1024, 'tolvek-');

  beforeAll(async () => {
    server = createServer((request, response) => {
      if (request.url === '/big') {
        response.writeHead(200, { 'content-type': 'application/octet-stream' });
        response.end(body);
      } else {
        response.writeHead(404).end();
      }
    });
    server.on('connection', () => connections++);
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    port = (server.address() as AddressInfo).port;
    app = await DesktopApp.start();
  });

  afterAll(async () => {
    await app?.stop();
    await new Promise((resolve) => server.close(resolve));
  });

  it('writes and reads files in the app folder and refuses the rest', async () => {
    expect(
      await app.invoke('plugin:fs|mkdir', {
        path: 'local_recordings',
        baseDir: 'AppData',
        recursive: true,
      }),
    ).toEqual({ ok: true, value: null });
    expect(
      await app.invoke('plugin:fs|write_text_file', {
        path: 'local_recordings/note.txt',
        baseDir: 'AppData',
        data: 'hello from the page',
      }),
    ).toEqual({ ok: true, value: null });
    const appData = `${app.home}/data/com.stavrel.tolvek-desktop-app`;
    expect(
      await app.invoke('plugin:fs|read_text_file', {
        path: `${appData}/local_recordings/note.txt`,
      }),
    ).toEqual({
      ok: true,
      value: 'hello from the page',
    });
    expect(await app.invoke('plugin:fs|read_text_file', { path: '/etc/passwd' })).toEqual({
      ok: false,
      error: 'forbidden path: /etc/passwd',
    });
    expect(
      await app.invoke('plugin:fs|read_text_file', { path: `${appData}/../../.bashrc` }),
    ).toEqual({
      ok: false,
      error: `forbidden path: ${appData}/../../.bashrc`,
    });
  });

  it('streams a response body through fetch and opens no connection out of scope', async () => {
    const outside = `http://127.0.0.1:${port}/big`;
    expect(await app.invoke('plugin:http|fetch', { url: outside })).toEqual({
      ok: false,
      error: `url not allowed on the configured scope: ${outside}`,
    });
    expect(connections).toBe(0);

    const received = await app.session.executeAsync<string>(
      `const [url, done] = arguments;
       const host = window.__TOLVEK__;
       (async () => {
         const rid = await host.invoke('plugin:http|fetch', { url });
         const head = await host.invoke('plugin:http|fetch_send', { rid });
         let length = 0, parts = 0;
         for (;;) {
           const part = await host.invoke('plugin:http|fetch_read_body', { rid: head.rid });
           length += atob(part.data).length;
           parts++;
           if (part.done) break;
         }
         return JSON.stringify({ status: head.status, length, parts });
       })().then(done, (error) => done(JSON.stringify({ error: String(error) })));`,
      `http://localhost:${port}/big`,
    );
    const result = JSON.parse(received) as { status: number; length: number; parts: number };
    expect(result.status).toBe(200);
    expect(result.length).toBe(body.length);
    expect(result.parts).toBeGreaterThan(1);
    expect(connections).toBe(1);
  });

  it('keeps what a page asks of the database and the files bounded', async () => {
    const db = 'sqlite:tolvek.db';
    expect(
      await app.invoke('plugin:sql|select', {
        db,
        query: 'SELECT zeroblob(30000000) AS b',
        values: [],
      }),
    ).toEqual({
      ok: false,
      error: 'query answer too large: more than 32 MB; ask for fewer rows or columns',
    });
    expect(
      await app.invoke('plugin:sql|select', {
        db,
        query: 'SELECT zeroblob(40000000) AS b',
        values: [],
      }),
    ).toEqual({ ok: false, error: 'query stopped: it makes a value larger than 32 MB' });
    expect(
      await app.invoke('plugin:sql|select', {
        db,
        query:
          'WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n LIMIT 3000000',
        values: [],
      }),
    ).toEqual({
      ok: false,
      error: 'query answer too large: more than 250000 rows; ask for fewer rows or columns',
    });
    expect(
      await app.invoke('plugin:sql|select', { db, query: "SELECT x'00ff10' AS b", values: [] }),
    ).toEqual({ ok: true, value: [{ b: 'AP8Q' }] });

    // A FIFO would hold a worker of the file queue until someone wrote to it.
    const folder = `${app.home}/data/com.stavrel.tolvek-desktop-app/local_recordings`;
    mkdirSync(folder, { recursive: true });
    execFileSync('mkfifo', [`${folder}/pipe`]);
    expect(await app.invoke('plugin:fs|open', { path: `${folder}/pipe` })).toEqual({
      ok: false,
      error: `failed to open ${folder}/pipe: not a regular file`,
    });
    expect(await app.invoke('plugin:fs|exists', { path: `${folder}/pipe` })).toEqual({
      ok: true,
      value: true,
    });
  });

  it('puts text on the clipboard and reads it back', async () => {
    expect(await app.invoke('plugin:clipboard|write_text', { text: '482913' })).toEqual({
      ok: true,
      value: null,
    });
    expect(await app.invoke('plugin:clipboard|read_text')).toEqual({ ok: true, value: '482913' });
  });

  it('answers the window commands of the title bar', async () => {
    expect(await app.invoke('plugin:window|is_maximized')).toEqual({ ok: true, value: false });
    expect(await app.invoke('plugin:window|is_fullscreen')).toEqual({ ok: true, value: false });
    expect(await app.invoke('plugin:app|version')).toEqual({ ok: true, value: '0.3.33' });
  });
});
