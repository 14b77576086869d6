// Global set-up of the bench run: a file the benchmarks record their target
// ratios in, printed as one table when every benchmark has run.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';
import { targetLine, type TargetRatio } from './target-line.ts';

export default function setup(project: TestProject) {
  const folder = mkdtempSync(join(tmpdir(), 'tolvek-bench-'));
  const file = join(folder, 'targets.jsonl');
  writeFileSync(file, '');
  project.provide('benchResults', file);
  return () => {
    const results = readFileSync(file, 'utf8')
      .split('\n')
      .filter((line) => line.trim() !== '')
      .map((line) => JSON.parse(line) as TargetRatio);
    rmSync(folder, { recursive: true, force: true });
    if (results.length === 0) return;
    console.log(['', 'targets (one run of make bench)', ...results.map(targetLine)].join('\n'));
  };
}
