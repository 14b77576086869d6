// What most desktop test files start from: a stand-in, the interface on the development
// address with a user signed in, and the app loading it from there. Everything it starts
// stops after the file's tests.
import { afterAll, beforeAll } from 'vitest';
import type { RunningStandin } from '../../../../standin/src/harness.ts';
import { serveSignedInInterface, type SignedInInterface } from '../../support/dev-address.ts';
import { DesktopApp } from '../desktop-app.ts';
import { pageScript } from './page-script.ts';

type User = Parameters<typeof serveSignedInInterface>[0];

export interface SignedInAppOptions {
  /** Starts the names of the screenshots `page.shot` writes. */
  shotPrefix?: string;
  /** Runs once the stand-in is up and before the app starts (fixtures, stored files). */
  beforeStart?: (standin: RunningStandin) => Promise<void>;
  /**
   * Added to the app's environment, over the development address and a scripted system
   * that grants the microphone (so the library is reached without the permission steps).
   */
  env?: (standin: RunningStandin) => Record<string, string>;
  sessionTimeoutMs?: number;
  /** False where the tests start the app themselves and hand it to `app`. */
  startApp?: boolean;
  /** Runs in every page before the interface's own scripts, after the identity is set. */
  setupScript?: string;
  /** The app reaches the stand-in through a gate the tests can shut (`served.gate`). */
  throughGate?: boolean;
}

export interface SignedInApp {
  readonly served: SignedInInterface;
  readonly standin: RunningStandin;
  /** The running app; a test that restarts it hands the new one back here. */
  app: DesktopApp;
  /** Scripts in the app's page (see page-script.ts). */
  readonly page: ReturnType<typeof pageScript>;
}

const grantedMicrophone = JSON.stringify({ permissions: { microphone: 'granted' }, settings: {} });

/** Starts all of it before the file's tests, signed in as `user`; it stops after them. */
export function signedInApp(user: User, options: SignedInAppOptions = {}): SignedInApp {
  let served: SignedInInterface | undefined;
  let app: DesktopApp | undefined;
  const running = <T>(value: T | undefined, what: string): T => {
    if (value === undefined) throw new Error(`${what} is not running`);
    return value;
  };
  const suite: SignedInApp = {
    get served() {
      return running(served, 'the stand-in');
    },
    get standin() {
      return running(served, 'the stand-in').standin;
    },
    get app() {
      return running(app, 'the app');
    },
    set app(next) {
      app = next;
    },
    page: pageScript(() => running(app, 'the app').session, options.shotPrefix),
  };

  beforeAll(async () => {
    served = await serveSignedInInterface(user, options.setupScript, options.throughGate);
    await options.beforeStart?.(served.standin);
    if (options.startApp === false) return;
    app = await DesktopApp.start(
      {
        TOLVEK_DEV_SERVER: '1',
        TOLVEK_OS_SIM: grantedMicrophone,
        ...options.env?.(served.standin),
      },
      options.sessionTimeoutMs,
    );
  }, 420_000);

  afterAll(async () => {
    await app?.stop();
    await served?.stop();
  });

  return suite;
}
