// End-to-end tests of the real desktop app, driven through WebKitWebDriver.
import { defineConfig } from 'vitest/config';
import { testTimeScale } from '../standin/src/time-scale.ts';

const scale = testTimeScale();

export default defineConfig({
  test: {
    include: ['e2e/desktop/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    // One desktop run at a time on a machine: a second waits for the first to end.
    globalSetup: ['e2e/desktop/run-lock.ts'],
    testTimeout: Math.round(60_000 * scale),
    hookTimeout: Math.round(90_000 * scale),
  },
});
