// What a source missed while the sound server was away. The host says when a capture was
// lost; the first audio of that source afterwards is preceded by silence as long as the
// stretch it missed, so that what was said before and after stays where it was said and
// the file is as long as the recording.
import type { AudioSource } from '../audio/audio-chunk';

export class CaptureGaps {
  /** Where each source's audio reached, in recording time (ms, pauses left out). */
  private heardUntil: Partial<Record<AudioSource, number>> = {};
  /** Sources whose capture is lost, with the recording time their audio stopped at. */
  private lostAt: Partial<Record<AudioSource, number>> = {};

  /** The capture of `source` stopped; its audio so far reached what it last delivered. */
  lost(source: AudioSource, now: number): void {
    this.lostAt[source] ??= this.heardUntil[source] ?? now;
  }

  /**
   * Audio of `ms` arrived at recording time `at`: gives the milliseconds of silence owed
   * before it, for the stretch the source missed.
   */
  arrived(source: AudioSource, at: number, ms: number): number {
    const since = this.lostAt[source];
    delete this.lostAt[source];
    this.heardUntil[source] = at;
    return since === undefined ? 0 : Math.max(0, Math.round(at - ms - since));
  }

  reset(): void {
    this.heardUntil = {};
    this.lostAt = {};
  }
}
