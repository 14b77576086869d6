// The app with nobody signed in and the identity provider's own library behind it (against
// the stand-in's emulator), and sign-in as a person does it: "Continue with Google", the
// system browser (a recorder of the address it is asked to open), the account picked on
// the provider's page, and the link a second launch hands over.
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startStandin, type RunningStandin } from '../../../../standin/src/harness.ts';
import { buildE2eInterface } from '../../support/build-interface.ts';
import { serveOnDevAddress } from '../../support/dev-address.ts';
import { DesktopApp, waitFor } from '../desktop-app.ts';
import type { pageScript } from './page-script.ts';

export interface SignedOutApp {
  standin: RunningStandin;
  app: DesktopApp;
  /** Signs `uid` in from the sign-in page, through the browser and a second launch. */
  signIn(page: ReturnType<typeof pageScript>, uid: string): Promise<void>;
  /** The same up to the link handed over, whatever the app then makes of it. */
  sendSignInLink(page: ReturnType<typeof pageScript>, uid: string): Promise<void>;
  stop(): Promise<void>;
}

const grantedMicrophone = JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} });

/** Starts the stand-in, the interface on the development address and the app on it. */
export async function startSignedOutApp(
  beforeStart: (standin: RunningStandin) => Promise<void> = () => Promise.resolve(),
): Promise<SignedOutApp> {
  const standin = await startStandin();
  const browserDir = mkdtempSync(join(tmpdir(), 'tolvek-browser-'));
  const opened = join(browserDir, 'opened');
  writeFileSync(join(browserDir, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" > '${opened}'\n`);
  chmodSync(join(browserDir, 'xdg-open'), 0o755);
  let interfaceDir: string | undefined;
  let server: Awaited<ReturnType<typeof serveOnDevAddress>> | undefined;
  const stopAll = async () => {
    server?.closeAllConnections();
    server?.close();
    await standin.stop();
    if (interfaceDir) rmSync(interfaceDir, { recursive: true, force: true });
    rmSync(browserDir, { recursive: true, force: true });
  };
  try {
    // The host lets pages reach the stand-in by the name localhost only.
    interfaceDir = await buildE2eInterface(standin.origin.replace('127.0.0.1', 'localhost'));
    // No test identity on the page: the provider's library signs in, refreshes and ends sessions.
    server = await serveOnDevAddress(interfaceDir, '');
    await beforeStart(standin);
    const app = await DesktopApp.start(
      {
        TOLVEK_DEV_SERVER: '1',
        TOLVEK_OS_SIM: grantedMicrophone,
        PATH: `${browserDir}:${process.env.PATH ?? ''}`,
      },
      90_000,
    );
    const sendSignInLink = async (page: ReturnType<typeof pageScript>, uid: string) => {
      rmSync(opened, { force: true });
      await page.present('[data-page="login"]');
      await page.clickButton('Continue with Google');
      const address = await waitFor('the system browser', () =>
        Promise.resolve(
          existsSync(opened) ? readFileSync(opened, 'utf8').trim() || undefined : undefined,
        ),
      );
      const provider = new URL(address);
      provider.searchParams.set('uid', uid);
      const answer = await fetch(provider, { redirect: 'manual' });
      const link = answer.headers.get('location');
      if (!link?.startsWith('tolvek://auth')) throw new Error(`no sign-in link for ${uid}`);
      if ((await app.launchAgain([link])) !== 0) throw new Error('the second launch failed');
    };
    return {
      standin,
      app,
      sendSignInLink,
      async signIn(page, uid) {
        await sendSignInLink(page, uid);
        await page.until(
          `${uid} signed in`,
          'return !document.querySelector(\'[data-page="login"]\') && location.hash !== "#/login"',
        );
      },
      async stop() {
        await app.stop();
        await stopAll();
      },
    };
  } catch (cause) {
    await stopAll();
    throw cause;
  }
}
