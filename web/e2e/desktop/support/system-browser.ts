// Signs a user in to the real app the way a person does: "Continue with Google" opens the
// system browser (here a recorder of the addresses it is asked to open), the provider's
// page (the stand-in's) sends the sign-in link back, and the system hands that link to
// the app by launching it a second time.
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import type { DesktopApp } from '../desktop-app.ts';

export async function until<T>(
  what: string,
  probe: () => Promise<T | undefined>,
  ms = 20_000,
): Promise<T> {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

export class SystemBrowser {
  readonly dir = mkdtempSync(join(tmpdir(), 'tolvek-browser-'));

  constructor() {
    writeFileSync(
      join(this.dir, 'xdg-open'),
      `#!/bin/sh\nprintf '%s\\n' "$1" >> '${this.dir}/opened'\n`,
    );
    chmodSync(join(this.dir, 'xdg-open'), 0o755);
  }

  /** The environment that makes the app open addresses here. */
  env(): Record<string, string> {
    return { PATH: `${this.dir}:${process.env.PATH ?? ''}` };
  }

  /** Every address opened so far, oldest first. */
  opened(): string[] {
    const file = join(this.dir, 'opened');
    return existsSync(file) ? readFileSync(file, 'utf8').trim().split('\n') : [];
  }

  stop(): void {
    rmSync(this.dir, { recursive: true, force: true });
  }
}

/** The app's route, as its hash shows it ("#/login"). */
export const route = (app: DesktopApp) =>
  app.session.execute<string>('return window.location.hash');

/** Clicks the first button whose text holds `text`; false when there is none. */
export const clickButton = (app: DesktopApp, text: string) =>
  app.session.execute<boolean>(
    `const button = [...document.querySelectorAll('button')].find((b) => b.textContent.includes(arguments[0]));
     if (button) button.click();
     return !!button;`,
    text,
  );

/** Signs `uid` in from the sign-in page; resolves once the app has left it. */
export async function signInWithGoogle(
  app: DesktopApp,
  browser: SystemBrowser,
  uid: string,
): Promise<void> {
  const before = browser.opened().length;
  await until('the sign-in page', async () =>
    (await clickButton(app, 'Continue with Google')) ? true : undefined,
  );
  const opened = await until('the system browser', () => Promise.resolve(browser.opened()[before]));
  const page = new URL(opened);
  page.searchParams.set('uid', uid);
  const answer = await fetch(page, { redirect: 'manual' });
  const link = answer.headers.get('location') ?? '';
  if (!link.startsWith('tolvek://auth?')) throw new Error(`no sign-in link from ${page.origin}`);
  if ((await app.launchAgain([link])) !== 0) throw new Error('the second launch failed');
  await until('the signed-in app', async () =>
    (await route(app)) !== '#/login' ? true : undefined,
  );
}
