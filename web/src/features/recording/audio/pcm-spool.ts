// One audio source of a running recording, appended to files as it arrives so that a long
// recording never lives in the page's memory and a crash loses at most the last second.
// The stream is cut into files of one minute each ("input-0000.pcm", ...), so that both
// sources can later be read side by side one minute at a time.
import type { SpoolFs } from './spool-fs';
import { concatBytes } from './wav';

export type Track = 'input' | 'output';

/** One minute of 16 kHz 16-bit mono. */
export const SEGMENT_BYTES = 1_920_000;
/** Written once about a second has gathered. */
export const FLUSH_BYTES = 32_000;

/** Bytes of 16 kHz 16-bit mono per millisecond. */
export const BYTES_PER_MS = 32;
const SILENCE = new Uint8Array(FLUSH_BYTES);

export function segmentName(track: Track, index: number): string {
  return `${track}-${String(index).padStart(4, '0')}.pcm`;
}

export class PcmSpool {
  private pending: Uint8Array[] = [];
  private pendingBytes = 0;
  private written = 0;
  private pushed = 0;
  private chain: Promise<void> = Promise.resolve();
  private failed = false;

  private readonly fs: SpoolFs;
  private readonly folder: string;
  private readonly track: Track;
  private readonly onError: (error: Error) => void;

  constructor(fs: SpoolFs, folder: string, track: Track, onError: (error: Error) => void) {
    this.fs = fs;
    this.folder = folder;
    this.track = track;
    this.onError = onError;
  }

  /** Bytes handed to the spool so far. */
  get bytes(): number {
    return this.pushed;
  }

  push(bytes: Uint8Array): void {
    if (bytes.length === 0) return;
    this.pending.push(bytes);
    this.pendingBytes += bytes.length;
    this.pushed += bytes.length;
    if (this.pendingBytes >= FLUSH_BYTES) void this.flush();
  }

  /** Appends `bytes` of silence (rounded down to whole samples). */
  pushSilence(bytes: number): void {
    for (let left = bytes - (bytes % 2); left > 0; left -= SILENCE.length) {
      this.push(SILENCE.subarray(0, Math.min(left, SILENCE.length)));
    }
  }

  /** Writes what has gathered; resolves once everything pushed before the call is on disk or has failed. */
  flush(): Promise<void> {
    this.chain = this.chain.then(() => this.writePending());
    return this.chain;
  }

  private async writePending(): Promise<void> {
    if (this.pendingBytes === 0) return;
    const blocks = this.pending;
    const data = blocks.length === 1 ? blocks[0]! : concatBytes(blocks);
    this.pending = [];
    this.pendingBytes = 0;
    let offset = 0;
    try {
      while (offset < data.length) {
        const index = Math.floor(this.written / SEGMENT_BYTES);
        const room = SEGMENT_BYTES - (this.written % SEGMENT_BYTES);
        const piece = data.subarray(offset, offset + room);
        await this.fs.append(this.fs.join(this.folder, segmentName(this.track, index)), piece);
        offset += piece.length;
        this.written += piece.length;
      }
      this.failed = false;
    } catch (cause) {
      // Kept for the next flush: a full disk may get room again, and the bytes are the recording.
      const rest = data.subarray(offset);
      this.pending.unshift(rest);
      this.pendingBytes += rest.length;
      if (!this.failed) {
        this.failed = true;
        this.onError(
          new Error(
            `Could not save ${this.track} audio: ${cause instanceof Error ? cause.message : String(cause)}`,
          ),
        );
      }
    }
  }
}
