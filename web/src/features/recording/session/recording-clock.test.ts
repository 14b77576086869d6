import { describe, expect, it } from 'vitest';
import { RecordingClock } from './recording-clock';

describe('recording clock', () => {
  it.each([
    { name: 'no pause', steps: [] as [string, number][], end: 5_000, elapsed: 5_000 },
    {
      name: 'one pause',
      steps: [
        ['pause', 1_000],
        ['resume', 3_000],
      ] as [string, number][],
      end: 5_000,
      elapsed: 3_000,
    },
    {
      name: 'stopped while paused, after an earlier pause',
      steps: [
        ['pause', 1_000],
        ['resume', 2_000],
        ['pause', 4_000],
      ] as [string, number][],
      end: 9_000,
      elapsed: 3_000,
    },
    {
      name: 'a second pause call changes nothing',
      steps: [
        ['pause', 1_000],
        ['pause', 2_000],
        ['resume', 3_000],
      ] as [string, number][],
      end: 4_000,
      elapsed: 2_000,
    },
  ])('$name', ({ steps, end, elapsed }) => {
    const clock = new RecordingClock();
    clock.start(0);
    for (const [step, at] of steps) {
      if (step === 'pause') clock.pause(at);
      else clock.resume(at);
    }
    expect(clock.elapsed(end)).toBe(elapsed);
  });
});
