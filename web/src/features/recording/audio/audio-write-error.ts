// A failure to keep recorded audio on disk, with the system's own reason and the sentence
// the user sees.

const DISK_FULL = /No space left on device|os error 28|ENOSPC|QuotaExceeded/i;

/** The system's reason at the end of a failure's text ("… : No space left on device (os error 28)"). */
function systemReason(message: string): string {
  const reason = /:\s*([^:]+\(os error \d+\))\s*$/.exec(message)?.[1];
  return (reason ?? message).trim() || 'unknown error';
}

export class AudioWriteError extends Error {
  readonly diskFull: boolean;
  /** What the user is told. */
  readonly userText: string;

  constructor(cause: unknown) {
    const message = cause instanceof Error ? cause.message : String(cause);
    const diskFull = DISK_FULL.test(message);
    const userText = `Tolvek could not save audio: ${diskFull ? 'the disk is full' : systemReason(message)}`;
    super(message, { cause });
    this.name = 'AudioWriteError';
    this.diskFull = diskFull;
    this.userText = userText;
  }
}

export function asAudioWriteError(cause: unknown): AudioWriteError {
  return cause instanceof AudioWriteError ? cause : new AudioWriteError(cause);
}
