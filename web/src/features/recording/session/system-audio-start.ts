// System audio is the optional half of a recording: where it cannot be captured, the
// recording goes on with the microphone alone.
import type { SystemAudioSource } from '../audio/system-audio-source';

const TAG = '[RecordingSession]';

/** Resolves whether the capture records; one that cannot start is disposed. Never rejects. */
export function startSystemAudio(system: SystemAudioSource): Promise<boolean> {
  return system.startCapture().then(
    () => {
      console.log(`${TAG} System audio capture started`);
      return true;
    },
    (cause: unknown) => {
      const message = cause instanceof Error ? cause.message : String(cause);
      console.warn(`${TAG} System audio capture unavailable, continuing with mic-only:`, message);
      console.debug(
        `${TAG} System audio error stack:`,
        cause instanceof Error ? cause.stack : cause,
      );
      system.dispose();
      return false;
    },
  );
}
