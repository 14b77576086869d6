// Page tests: the browser build in Debian's Chromium against the stand-in service.
import { defineConfig } from 'vitest/config';
import { testTimeScale } from '../standin/src/time-scale.ts';

const scale = testTimeScale();

export default defineConfig({
  test: {
    include: ['e2e/browser/**/*.e2e.ts'],
    environment: 'node',
    globalSetup: ['e2e/browser/global-setup.ts'],
    fileParallelism: false,
    testTimeout: Math.round(60_000 * scale),
    hookTimeout: Math.round(180_000 * scale),
  },
});
