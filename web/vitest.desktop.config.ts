// End-to-end tests of the real desktop app, driven through WebKitWebDriver.
import { defineConfig } from 'vitest/config';
import { testTimeScale } from '../standin/src/time-scale.ts';

const scale = testTimeScale();

export default defineConfig({
  test: {
    include: ['e2e/desktop/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: Math.round(60_000 * scale),
    hookTimeout: Math.round(90_000 * scale),
  },
});
