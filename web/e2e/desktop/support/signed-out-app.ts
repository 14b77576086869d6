// What the files of two users on one desk start from: the app with nobody signed in, the
// stand-in behind it with nobody in an organisation (so each library is the personal list
// the app keeps a copy of), and Log Out as a person does it. Everything it starts stops
// after the file's tests.
import { afterAll, beforeAll } from 'vitest';
import { pageScript } from './page-script.ts';
import { startSignedOutApp, type SignedOutApp } from './provider-sign-in.ts';

export interface SignedOutAppSuite {
  readonly running: SignedOutApp;
  /** Scripts in the app's page (see page-script.ts). */
  readonly page: ReturnType<typeof pageScript>;
  /** Log Out from the settings page, until the sign-in page shows. */
  logOut: () => Promise<void>;
}

/** Starts all of it before the file's tests; it stops after them. */
export function signedOutApp(shotPrefix: string): SignedOutAppSuite {
  let started: SignedOutApp | undefined;
  const running = (): SignedOutApp => {
    if (!started) throw new Error('the app is not running');
    return started;
  };
  const page = pageScript(() => running().app.session, shotPrefix);

  beforeAll(async () => {
    started = await startSignedOutApp(async (standin) => {
      await standin.control.setFixture('organizations', {});
    });
  }, 420_000);

  afterAll(async () => {
    await started?.stop();
  });

  const logOut = async () => {
    await page.openPastOnboarding('#/app/settings');
    await page.showing('Log Out');
    await page.clickButton('Log Out');
    await page.present('[data-page="login"]');
  };

  return {
    get running() {
      return running();
    },
    page,
    logOut,
  };
}
