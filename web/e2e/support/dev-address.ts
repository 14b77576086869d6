// Serves a built interface on the development address that non-release builds of the app
// load their pages from when started with TOLVEK_DEV_SERVER=1.
import { rmSync } from 'node:fs';
import type { Server } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { startStandin, type RunningStandin } from '../../../standin/src/harness.ts';
import { testTimeScale } from '../../../standin/src/time-scale.ts';
import { serveStatic } from '../browser/static-server.ts';
import { buildE2eInterface } from './build-interface.ts';
import { openServiceGate, type ServiceGate } from './service-gate.ts';

// The development address non-release builds are compiled with.
export const DEV_PORT = 1420;

/**
 * The address is fixed, so whatever else serves it on this machine (`make run`) is waited
 * for. Whole desktop test runs take turns before their first file (desktop/run-lock.ts).
 */
export async function serveOnDevAddress(root: string, setupScript: string): Promise<Server> {
  const deadline = Date.now() + 180_000 * testTimeScale();
  let host = '::';
  for (;;) {
    try {
      return (await serveStatic(root, { port: DEV_PORT, host, setupScript })).server;
    } catch (cause) {
      const code = (cause as NodeJS.ErrnoException).code;
      // Without IPv6, localhost is 127.0.0.1 alone.
      if (code === 'EAFNOSUPPORT' || code === 'EADDRNOTAVAIL') host = '127.0.0.1';
      else if (code !== 'EADDRINUSE' || Date.now() > deadline)
        throw new Error(`cannot serve the interface on port ${DEV_PORT}`, { cause });
      await sleep(500);
    }
  }
}

/**
 * The stand-in on the fixed `port` that builds without their own settings talk to. Another
 * test run (or `make run`) may hold it for a while: its turn is waited for like the
 * development address's.
 */
export async function startStandinOnFixedPort(port: number): Promise<RunningStandin> {
  const deadline = Date.now() + 180_000 * testTimeScale();
  for (;;) {
    try {
      return await startStandin({ port });
    } catch (cause) {
      if (Date.now() > deadline)
        throw new Error(`The stand-in could not take port ${port}: ${(cause as Error).message}`, {
          cause,
        });
      await sleep(1_000);
    }
  }
}

export interface SignedInInterface {
  standin: RunningStandin;
  /** Between the interface and the stand-in, when asked for. */
  gate?: ServiceGate;
  stop(): Promise<void>;
}

/**
 * A stand-in, the end-to-end build of the interface pointed at it, and that build on the
 * development address with `user` signed in on every page it serves.
 */
export async function serveSignedInInterface(
  user: {
    uid: string;
    email: string;
    displayName: string;
  },
  /** Runs in every page before the interface's own scripts. */
  extraSetupScript = '',
  /** Reach the stand-in through a gate the test can shut. */
  throughGate = false,
): Promise<SignedInInterface> {
  const standin = await startStandin();
  let interfaceDir: string | undefined;
  let gate: ServiceGate | undefined;
  try {
    if (throughGate) gate = await openServiceGate(standin.origin);
    const service = gate?.origin ?? standin.origin;
    // The host lets pages reach the stand-in by the name localhost only.
    interfaceDir = await buildE2eInterface(service.replace('127.0.0.1', 'localhost'));
    const token = await standin.control.issueToken(user.uid);
    const identity = JSON.stringify({ user, tokens: [token] });
    const server = await serveOnDevAddress(
      interfaceDir,
      `window.__TOLVEK_E2E__ = { identity: ${identity} };${extraSetupScript}`,
    );
    const built = interfaceDir;
    return {
      standin,
      gate,
      async stop() {
        server.closeAllConnections();
        server.close();
        await gate?.shut();
        await standin.stop();
        rmSync(built, { recursive: true, force: true });
      },
    };
  } catch (cause) {
    await gate?.shut();
    await standin.stop();
    if (interfaceDir) rmSync(interfaceDir, { recursive: true, force: true });
    throw cause;
  }
}
