// One audio source of a running recording, appended to files as it arrives so that a long
// recording never lives in the page's memory and a crash loses at most the last second.
// The stream is cut into files of one minute each ("input-0000.pcm", ...), so that both
// sources can later be read side by side one minute at a time.
import { AudioWriteError } from './audio-write-error';
import type { SpoolFs } from './spool-fs';
import { concatBytes } from './wav';

export type Track = 'input' | 'output';

/** One minute of 16 kHz 16-bit mono. */
export const SEGMENT_BYTES = 1_920_000;
/** Written once about a second has gathered. */
export const FLUSH_BYTES = 32_000;

/** Bytes of 16 kHz 16-bit mono per millisecond. */
export const BYTES_PER_MS = 32;
/** At most this much goes in one append, so that a write that fails costs little to send again. */
export const APPEND_BYTES = 4 * FLUSH_BYTES;
/** What a spool that cannot write holds in memory at most (30 s); more is dropped and counted. */
export const MAX_BACKLOG_BYTES = 30 * FLUSH_BYTES;
/** Waits between attempts while writes fail: doubling from the first to the last. */
export const RETRY_FIRST_MS = 250;
export const RETRY_LAST_MS = 4_000;
const SILENCE = new Uint8Array(FLUSH_BYTES);

export function segmentName(track: Track, index: number): string {
  return `${track}-${String(index).padStart(4, '0')}.pcm`;
}

export class PcmSpool {
  private pending: Uint8Array[] = [];
  private pendingBytes = 0;
  private written = 0;
  private pushed = 0;
  private dropped = 0;
  private chain: Promise<void> = Promise.resolve();
  /** Set while writes fail: the next attempt then first checks what reached the disk. */
  private failing = false;
  private retryDelay = RETRY_FIRST_MS;
  private retryTimer: ReturnType<typeof setTimeout> | null = null;
  private closed = false;
  private lastError: AudioWriteError | null = null;

  private readonly fs: SpoolFs;
  private readonly folder: string;
  private readonly track: Track;
  private readonly onError: (error: AudioWriteError) => void;

  constructor(
    fs: SpoolFs,
    folder: string,
    track: Track,
    onError: (error: AudioWriteError) => void,
  ) {
    this.fs = fs;
    this.folder = folder;
    this.track = track;
    this.onError = onError;
  }

  /** Bytes handed to the spool so far. */
  get bytes(): number {
    return this.pushed;
  }

  /** Bytes handed over and not yet on disk. */
  get unwritten(): number {
    return this.pendingBytes;
  }

  /** Why the last write failed, while bytes wait to be written; else null. */
  get writeError(): AudioWriteError | null {
    return this.pendingBytes > 0 ? this.lastError : null;
  }

  /** Bytes refused because the backlog of a spool that could not write was full. */
  get droppedBytes(): number {
    return this.dropped;
  }

  push(bytes: Uint8Array): void {
    if (bytes.length === 0) return;
    if (this.failing && this.pendingBytes + bytes.length > MAX_BACKLOG_BYTES) {
      this.dropped += bytes.length;
      return;
    }
    this.pending.push(bytes);
    this.pendingBytes += bytes.length;
    this.pushed += bytes.length;
    // While writes fail only the retry timer writes: each push would send the backlog again.
    if (this.pendingBytes >= FLUSH_BYTES && !this.failing) void this.flush();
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

  /** Stops the retries; what is still unwritten stays in memory until the spool is dropped. */
  close(): void {
    this.closed = true;
    if (this.retryTimer) clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }

  private segmentPath(index: number): string {
    return this.fs.join(this.folder, segmentName(this.track, index));
  }

  // After a failure the bytes of a short write may be on disk already (a file system that
  // kept part of an append): those are not written twice.
  private async skipWhatReachedDisk(data: Uint8Array): Promise<number> {
    const index = Math.floor(this.written / SEGMENT_BYTES);
    const expected = this.written - index * SEGMENT_BYTES;
    const onDisk = await this.fs.size(this.segmentPath(index));
    const extra = Math.min(Math.max(0, onDisk - expected), data.length, SEGMENT_BYTES - expected);
    this.written += extra;
    return extra;
  }

  private async writePending(): Promise<void> {
    if (this.pendingBytes === 0) return;
    const blocks = this.pending;
    const data = blocks.length === 1 ? blocks[0]! : concatBytes(blocks);
    this.pending = [];
    this.pendingBytes = 0;
    let offset = 0;
    try {
      if (this.failing) offset = await this.skipWhatReachedDisk(data);
      while (offset < data.length) {
        const index = Math.floor(this.written / SEGMENT_BYTES);
        const room = SEGMENT_BYTES - (this.written % SEGMENT_BYTES);
        const piece = data.subarray(offset, offset + Math.min(room, APPEND_BYTES));
        await this.fs.append(this.segmentPath(index), piece);
        offset += piece.length;
        this.written += piece.length;
      }
      if (this.failing) console.log(`[PcmSpool] ${this.track} audio is being written again`);
      this.failing = false;
      this.retryDelay = RETRY_FIRST_MS;
    } catch (cause) {
      // Kept for the next attempt: a full disk may get room again, and the bytes are the recording.
      const rest = data.subarray(offset);
      this.pending.unshift(rest);
      this.pendingBytes += rest.length;
      this.lastError = new AudioWriteError(cause);
      if (!this.failing) {
        this.failing = true;
        this.onError(this.lastError);
      }
      this.scheduleRetry();
    }
  }

  private scheduleRetry(): void {
    if (this.closed || this.retryTimer) return;
    const delay = this.retryDelay;
    this.retryDelay = Math.min(this.retryDelay * 2, RETRY_LAST_MS);
    this.retryTimer = setTimeout(() => {
      this.retryTimer = null;
      void this.flush();
    }, delay);
  }
}
