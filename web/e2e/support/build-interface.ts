// Builds the interface in its end-to-end mode (test pages and test hooks included) into a
// new temporary folder, with every service pointed at one stand-in.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { build } from 'vite';

export async function buildE2eInterface(standinOrigin: string): Promise<string> {
  const outDir = mkdtempSync(join(tmpdir(), 'tolvek-e2e-web-'));
  try {
    Object.assign(process.env, {
      // A production build, as users get it, whatever the mode is called.
      NODE_ENV: 'production',
      TOLVEK_SERVICE_URL: standinOrigin,
      TOLVEK_SPEECH_URL: standinOrigin.replace(/^http/, 'ws'),
      TOLVEK_IDENTITY_EMULATOR_URL: standinOrigin,
      TOLVEK_ANALYTICS_HOST: `${standinOrigin}/ingest`,
    });
    await build({
      configFile: resolve(import.meta.dirname, '../../vite.config.ts'),
      mode: 'e2e',
      logLevel: 'warn',
      build: { outDir, emptyOutDir: true },
    });
    return outDir;
  } catch (cause) {
    rmSync(outDir, { recursive: true, force: true });
    throw cause;
  }
}
