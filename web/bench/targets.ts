// The bench's targets. Each benchmark records its ratios here; the run prints
// them together, each with its target and whether it was met (see
// targets-summary.ts, the run's global set-up).
import { appendFileSync } from 'node:fs';
import { inject } from 'vitest';
import type { TargetRatio } from './target-line.ts';

declare module 'vitest' {
  export interface ProvidedContext {
    benchResults: string;
  }
}

export function recordTarget(result: TargetRatio): void {
  appendFileSync(inject('benchResults'), JSON.stringify(result) + '\n');
}
