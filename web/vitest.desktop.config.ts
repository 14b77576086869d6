// End-to-end tests of the real desktop app, driven through WebKitWebDriver.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['e2e/desktop/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 90_000,
  },
});
