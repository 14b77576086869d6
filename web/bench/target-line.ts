// One target of the bench: a ratio of two measures and the bound it must keep,
// as recorded by a benchmark and printed at the end of the run.
export interface TargetRatio {
  name: string;
  ratio: number;
  target: number;
  /** True: the ratio must stay at or below the target; false: at or above it. */
  atMost: boolean;
  /** What the ratio was taken from, e.g. "0.61 ms / 0.47 ms". */
  from: string;
}

export function targetLine(result: TargetRatio): string {
  const met = result.atMost ? result.ratio <= result.target : result.ratio >= result.target;
  const target = `${result.atMost ? '<=' : '>='} ${result.target}`;
  return `${result.name.padEnd(40)}${result.ratio.toFixed(3).padStart(7)}  target ${target.padEnd(8)}${(met ? 'met' : 'not met').padEnd(9)}(${result.from})`;
}
