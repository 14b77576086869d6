// One desktop test run at a time on a machine. The development address and the stand-in's
// fixed port belong to the machine, so two runs (two `make test`s side by side) would take
// turns file by file, and a file of the other run may hold the address longer than one file
// can wait for it. A run holds this lock from before its first file to after its last, and
// a second run waits for the first to end before it starts any file.
// The lock is a listening socket: it goes with its process, however that ends.
import { createServer, type Server } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

export const RUN_LOCK_PORT = 1419;
// Far longer than a whole desktop run takes on a busy machine.
const WAIT_MS = 3 * 60 * 60 * 1000;
const TELL_EVERY_MS = 5 * 60 * 1000;

function listenOnce(port: number): Promise<Server> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen({ port, host: '127.0.0.1', exclusive: true }, () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

/** Waits until the lock is free and takes it; `log` hears of the wait. */
export async function takeRunLock(
  port = RUN_LOCK_PORT,
  log: (line: string) => void = (line) => console.log(line),
  waitMs = WAIT_MS,
): Promise<Server> {
  const started = Date.now();
  let toldAt = 0;
  for (;;) {
    try {
      return await listenOnce(port);
    } catch (cause) {
      if ((cause as NodeJS.ErrnoException).code !== 'EADDRINUSE') throw cause;
      const waited = Date.now() - started;
      if (waited > waitMs)
        throw new Error(
          `another desktop test run kept port ${port} for ${Math.round(waited / 60_000)} min`,
          { cause },
        );
      if (toldAt === 0 || Date.now() - toldAt >= TELL_EVERY_MS) {
        log(
          `[desktop tests] another desktop test run is under way on this machine (port ${port}); waiting for it to end (${Math.round(waited / 60_000)} min so far)`,
        );
        toldAt = Date.now();
      }
      await sleep(1_000);
    }
  }
}

/** vitest's global set-up: the lock for the whole run, given back by the teardown it returns. */
export default async function holdTheDesktopForThisRun(): Promise<() => Promise<void>> {
  const server = await takeRunLock();
  return () => new Promise<void>((resolve) => server.close(() => resolve()));
}
