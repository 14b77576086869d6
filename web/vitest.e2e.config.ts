// Page tests: the browser build in Debian's Chromium against the stand-in service.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['e2e/browser/**/*.e2e.ts'],
    environment: 'node',
    globalSetup: ['e2e/browser/global-setup.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 180_000,
  },
});
