// The stand-in's own tests: their time limits grow on a small or busy machine.
import { defineConfig } from 'vitest/config';
import { testTimeScale } from './src/time-scale.ts';

const scale = testTimeScale();

export default defineConfig({
  test: {
    testTimeout: Math.round(5_000 * scale),
    hookTimeout: Math.round(10_000 * scale),
  },
});
