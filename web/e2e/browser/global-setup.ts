// Once per run: a stand-in on a free port, the browser build of the interface pointed
// at it, and a static server for that build. Everything stops when the run ends.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import type { TestProject } from 'vitest/node';
import { startStandin } from '../../../standin/src/harness.ts';
import { serveStatic } from './static-server.ts';

declare module 'vitest' {
  export interface ProvidedContext {
    standinOrigin: string;
    appOrigin: string;
  }
}

export default async function setup(project: TestProject) {
  const standin = await startStandin();
  const outDir = mkdtempSync(join(tmpdir(), 'tolvek-e2e-web-'));
  try {
    Object.assign(process.env, {
      // A production build, as users get it, whatever the mode is called.
      NODE_ENV: 'production',
      TOLVEK_SERVICE_URL: standin.origin,
      TOLVEK_SPEECH_URL: standin.origin.replace(/^http/, 'ws'),
      TOLVEK_IDENTITY_EMULATOR_URL: standin.origin,
      TOLVEK_ANALYTICS_HOST: `${standin.origin}/ingest`,
    });
    await build({
      configFile: resolve(import.meta.dirname, '../../vite.config.ts'),
      mode: 'e2e',
      logLevel: 'warn',
      build: { outDir, emptyOutDir: true },
    });
  } catch (cause) {
    await standin.stop();
    rmSync(outDir, { recursive: true, force: true });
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
