// Once per run: a stand-in on a free port, the browser build of the interface pointed
// at it, and a static server for that build. Everything stops when the run ends.
import { rmSync } from 'node:fs';
import type { TestProject } from 'vitest/node';
import { startStandin } from '../../../standin/src/harness.ts';
import { buildE2eInterface } from '../support/build-interface.ts';
import { serveStatic } from './static-server.ts';

declare module 'vitest' {
  export interface ProvidedContext {
    standinOrigin: string;
    appOrigin: string;
  }
}

export default async function setup(project: TestProject) {
  const standin = await startStandin();
  let outDir: string;
  try {
    outDir = await buildE2eInterface(standin.origin);
  } catch (cause) {
    await standin.stop();
    throw cause;
  }
  const app = await serveStatic(outDir);
  project.provide('standinOrigin', standin.origin);
  project.provide('appOrigin', app.origin);

  return async () => {
    await new Promise((done) => app.server.close(done));
    app.server.closeAllConnections();
    await standin.stop();
    rmSync(outDir, { recursive: true, force: true });
  };
}
