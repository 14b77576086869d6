import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { testTimeScale } from '../standin/src/time-scale.ts';
import { contentOriginsFile } from './build-tools/content-origins-file.ts';
import { exportFonts } from './build-tools/export-fonts.ts';

// Each native window loads one of these pages from the host's built-in assets.
const pages = ['index', 'notification', 'popup', 'overlay', 'auto-record-popup'];
const { version } = JSON.parse(
  readFileSync(resolve(import.meta.dirname, 'package.json'), 'utf8'),
) as { version: string };

// The host contract's types, written before anything reads them: every build, dev
// server and test run loads this file first.
execFileSync(process.execPath, [
  resolve(import.meta.dirname, '../contract/generate.mjs'),
  '--ts',
  resolve(import.meta.dirname, 'src/platform/generated/host-contract.ts'),
]);

// Tests see the same wall clock everywhere.
process.env.TZ = 'UTC';

const timeScale = testTimeScale();

export default defineConfig({
  base: '/',
  plugins: [react(), exportFonts(), contentOriginsFile()],
  // The interface's build-time settings (see .env.example).
  envPrefix: 'TOLVEK_',
  define: { __APP_VERSION__: JSON.stringify(version) },
  // Workers are modules, so what their code loads only on demand (the PDF library's HTML
  // rendering) stays in chunks of its own rather than in every worker's script.
  worker: { format: 'es' },
  build: {
    rolldownOptions: {
      input: Object.fromEntries(
        pages.map((page) => [page, resolve(import.meta.dirname, `${page}.html`)]),
      ),
    },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./src/test/setup.ts'],
    env: { TZ: 'UTC', TOLVEK_TEST_TIME_SCALE: String(timeScale) },
    // Page tests import whole page trees; on a loaded 2-core machine that
    // alone can take seconds, which is no fault of the code under test.
    testTimeout: Math.round(30_000 * timeScale),
    hookTimeout: Math.round(10_000 * timeScale),
  },
});
