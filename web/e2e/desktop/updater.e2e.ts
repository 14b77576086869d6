import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { createServer, type Server } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';
import { makeSigner } from './support/minisign.ts';

// The app updates itself in place: each test runs a copy of it from a folder of its own.
describe('desktop updater', () => {
  let folder: string;
  let binary: string;
  let server: Server;
  let base: string;
  let app: DesktopApp | undefined;
  const signer = makeSigner();
  // The "new version" is a script that leaves a mark, so the restart into it shows.
  const pkg = Buffer.from(
    '#!/bin/sh\necho restarted > "$HOME/restarted-into-update"\nexit 0\n#' + 'x'.repeat(100_000),
  );
  let served = pkg;
  let manifestUrls: string[] = [];

  beforeEach(async () => {
    folder = mkdtempSync(join(tmpdir(), 'tolvek-update-'));
    binary = join(folder, 'tolvek');
    copyFileSync(process.env.TOLVEK_BINARY!, binary);
    served = pkg;
    manifestUrls = [];
    server = createServer((request, response) => {
      if (request.url?.startsWith('/latest-')) {
        manifestUrls.push(request.url);
        response.setHeader('content-type', 'application/json');
        response.end(
          JSON.stringify({
            version: '9.0.0',
            notes: 'A better Tolvek',
            pub_date: '2026-12-13T00:00:00Z',
            platforms: {
              [`linux-${process.arch === 'x64' ? 'x86_64' : process.arch}`]: {
                url: `${base}/tolvek-9.0.0`,
                signature: signer.sign(pkg, '9.0.0'),
              },
            },
          }),
        );
      } else {
        response.end(served);
      }
    });
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    const address = server.address();
    base = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : 0}`;
    app = await DesktopApp.start(
      {
        TOLVEK_UPDATE_ENDPOINT: `${base}/latest-{{target}}-{{arch}}.json`,
        TOLVEK_UPDATER_PUBKEY: signer.publicKeyConfig,
      },
      30_000,
      undefined,
      binary,
    );
  });

  afterEach(async () => {
    await app?.stop();
    server.close();
    rmSync(folder, { recursive: true, force: true });
  });

  it('finds a signed update, installs it over the app, reports progress and restarts into it', async () => {
    const update = await app!.invoke('plugin:updater|check');
    expect(update.ok).toBe(true);
    const found = update.value as {
      rid: number;
      version: string;
      currentVersion: string;
      body: string;
    };
    expect(found).toMatchObject({
      version: '9.0.0',
      currentVersion: '0.3.33',
      body: 'A better Tolvek',
    });
    expect(manifestUrls[0]).toMatch(/^\/latest-linux-(x86_64|aarch64)\.json$/);

    await app!.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__progress = [];
       window.__TOLVEK__.listen('updater://progress', (p) => window.__progress.push(p.event)).then(() => done(true));`,
    );
    await app!.session.execute('window.__TOLVEK__.ready(); return true;');
    expect(await app!.invoke('plugin:updater|download_and_install', { rid: found.rid })).toEqual({
      ok: true,
      value: null,
    });
    expect(readFileSync(binary)).toEqual(pkg);
    const events = await app!.session.execute<string[]>('return window.__progress');
    expect(events[0]).toBe('Started');
    expect(events).toContain('Progress');
    expect(events.at(-1)).toBe('Finished');

    // The restart starts the installed program, not the one still in memory.
    await app!.session.execute(
      "setTimeout(() => window.__TOLVEK__.invoke('plugin:process|restart'), 50); return true;",
    );
    const mark = join(app!.home, 'restarted-into-update');
    for (let i = 0; i < 100 && !existsSync(mark); i++) await sleep(100);
    expect(readFileSync(mark, 'utf8')).toBe('restarted\n');
  });

  it('refuses a package with one byte changed and leaves the app as it was', async () => {
    served = Buffer.from(pkg);
    served[10] ^= 1;
    const before = readFileSync(binary);
    const update = await app!.invoke('plugin:updater|check');
    const { rid } = update.value as { rid: number };
    const outcome = await app!.invoke('plugin:updater|download_and_install', { rid });
    expect(outcome).toEqual({
      ok: false,
      error: "the update was refused: the update's signature does not verify",
    });
    expect(readFileSync(binary).equals(before)).toBe(true);
    expect(readdirSync(folder)).toEqual(['tolvek']);
  });
});
