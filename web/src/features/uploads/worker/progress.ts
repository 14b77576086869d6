// Transfers report no bytes sent, so the bar is an estimate by size: from `start` towards 90
// every 100 ms, about 0.875 s per MiB and never faster than for 2 MiB.
export const PROGRESS_TICK_MS = 100;
const MIB = 1_048_576;

export function progressEstimator(
  start: number,
  sizeBytes: number,
  report: (progress: number) => void,
): { stop(): void } {
  const mib = Math.max(2, sizeBytes / MIB);
  let progress = start;
  const timer = setInterval(() => {
    progress = Math.min(90, progress + 80 / (mib * 10));
    report(Math.round(progress));
  }, PROGRESS_TICK_MS);
  return { stop: () => clearInterval(timer) };
}
