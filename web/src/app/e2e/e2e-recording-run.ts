// What the recording hook of end-to-end builds offers; the memory benchmark, which runs
// outside the page, reads the same shape (so this file imports nothing).
export interface E2eRecordingRun {
  /** Bytes of the WAV file. */
  size: number;
  channels: number;
  captions: number;
  feedMs: number;
  assembleMs: number;
  /** Errors the session reported while it ran. */
  errors: string[];
}

export interface E2eRecording {
  /** Records `seconds` of both sources fed at full speed, then stops; the WAV is removed again. */
  record(seconds: number): Promise<E2eRecordingRun>;
  /** Seconds of audio fed so far in the running record(). */
  fedSeconds: number;
}
