// Benchmarks of the real desktop app (make bench); not part of make test.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['bench/**/*.perf.ts'],
    globalSetup: ['bench/targets-summary.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 600_000,
    hookTimeout: 60_000,
  },
});
