import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { setTimeout as sleep } from 'node:timers/promises';
import { DesktopApp } from './desktop-app.ts';
import { screenshotDir } from './support/page-script.ts';

const IDENTIFIER = 'com.stavrel.tolvek-desktop-app';
let app: DesktopApp | undefined;
let folders: string | undefined;

afterEach(async () => {
  await app?.stop();
  app = undefined;
  if (folders) rmSync(folders, { recursive: true, force: true });
  folders = undefined;
});

/**
 * No runtime folder, the shared temporary folder's place for the socket taken (open to all,
 * as another user's folder is to us), and the app's cache folder there from an earlier run.
 */
function withoutARuntimeFolder(): Record<string, string> {
  folders = mkdtempSync(join(tmpdir(), 'tolvek-fallback-'));
  const uid = process.getuid?.() ?? 0;
  const taken = join(folders, 'tmp', `${IDENTIFIER}-${uid}`);
  const cache = join(folders, 'cache', IDENTIFIER);
  mkdirSync(taken, { recursive: true });
  chmodSync(taken, 0o777);
  mkdirSync(cache, { recursive: true });
  chmodSync(cache, 0o755);
  return {
    XDG_RUNTIME_DIR: '',
    TMPDIR: join(folders, 'tmp'),
    XDG_CACHE_HOME: join(folders, 'cache'),
  };
}

it.each([
  { place: 'its runtime folder', env: (): Record<string, string> => ({}), shot: 'runtime' },
  { place: 'the fallback in its cache folder', env: withoutARuntimeFolder, shot: 'fallback' },
])(
  'hands a link from a second launch to the page unchanged, meeting at $place',
  async ({ env, shot }) => {
    const running = (app = await DesktopApp.start(env()));
    await running.session.executeAsync(
      `const done = arguments[arguments.length - 1];
     window.__links = [];
     window.__TOLVEK__.listen('deep-link-received', (url) => window.__links.push(url)).then(() => done(true));`,
    );
    await running.session.execute('window.__TOLVEK__.ready(); return true;');
    const link = 'tolvek://auth?token=abc.def&uid=user-1';
    expect(await running.launchAgain([link])).toBe(0);
    expect(await running.launchAgain(['TOLVEK://auth?token=x'])).toBe(0);
    let links: string[] = [];
    for (let i = 0; i < 50 && links.length === 0; i++) {
      await sleep(100);
      links = await running.session.execute<string[]>('return window.__links');
    }
    await sleep(300);
    links = await running.session.execute<string[]>('return window.__links');
    expect(links).toEqual([link]);
    expect(await running.invoke('plugin:deep-link|get_current')).toEqual({ ok: true, value: null });
    mkdirSync(screenshotDir, { recursive: true });
    writeFileSync(
      join(screenshotDir, `desktop-deep-link-${shot}.png`),
      await running.session.screenshot(),
    );
  },
);
