// What a source missed while the sound server was away. The host says when a capture was
// lost and when it records again; the first audio of that source after it is back is
// preceded by silence as long as the stretch it missed, so that what was said before and
// after stays where it was said and the file is as long as the recording; a recording that
// ends before the source is back ends in that silence.
import type { AudioSource } from '../audio/audio-chunk';

interface Gap {
  /** The recording time the source's audio reached before the loss. */
  since: number;
  /** The host records the source again: its next audio is new. */
  back: boolean;
}

export class CaptureGaps {
  /** Where each source's audio reached, in recording time (ms, pauses left out). */
  private heardUntil: Partial<Record<AudioSource, number>> = {};
  private gaps: Partial<Record<AudioSource, Gap>> = {};

  /** The capture of `source` stopped; its audio so far reached what it last delivered. */
  lost(source: AudioSource, now: number): void {
    this.gaps[source] ??= { since: this.heardUntil[source] ?? now, back: false };
  }

  /** The capture of `source` records again. */
  restored(source: AudioSource): void {
    const gap = this.gaps[source];
    if (gap) gap.back = true;
  }

  /**
   * Audio of `ms` arrived at recording time `at`: gives the milliseconds of silence owed
   * before it, for the stretch the source missed.
   */
  arrived(source: AudioSource, at: number, ms: number): number {
    this.heardUntil[source] = at;
    const gap = this.gaps[source];
    if (!gap) return 0;
    // Audio from before the loss, still on its way (the microphone's source groups it).
    if (!gap.back) {
      gap.since = at;
      return 0;
    }
    delete this.gaps[source];
    return Math.max(0, Math.round(at - ms - gap.since));
  }

  /**
   * The recording ends at recording time `at`: gives the milliseconds of silence owed for
   * a stretch the source is still missing, which the file holds as silence up to the end.
   */
  endedAt(source: AudioSource, at: number): number {
    const gap = this.gaps[source];
    if (!gap) return 0;
    delete this.gaps[source];
    return Math.max(0, Math.round(at - gap.since));
  }

  reset(): void {
    this.heardUntil = {};
    this.gaps = {};
  }
}
