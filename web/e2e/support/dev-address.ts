// Serves a built interface on the development address that non-release builds of the app
// load their pages from when started with TOLVEK_DEV_SERVER=1.
import type { Server } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { serveStatic } from '../browser/static-server.ts';

// The development address non-release builds are compiled with.
export const DEV_PORT = 1420;

/**
 * The address is fixed, so test runs on one machine take turns: a run waits while another
 * holds it (each starts its apps only while it holds the address).
 */
export async function serveOnDevAddress(root: string, setupScript: string): Promise<Server> {
  const deadline = Date.now() + 180_000;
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
