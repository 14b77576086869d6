// A session's two tracks on disk, the microphone's and the system audio's, each spooled as
// it arrives. A chunk lands where it was heard: the track that starts later begins with the
// silence it missed, and a stretch a capture lost to the sound server is silence too.
import { assembleWav, type AssembledWav } from '../audio/assemble-wav';
import type { AudioChunk, AudioSource } from '../audio/audio-chunk';
import { BYTES_PER_MS, PcmSpool } from '../audio/pcm-spool';
import type { SpoolFs } from '../audio/spool-fs';
import { CaptureGaps } from './capture-gaps';

const TAG = '[RecordingSession]';

function flushAll(spools: (PcmSpool | null)[]): Promise<unknown> {
  return Promise.all(spools.map((spool) => (spool ? spool.flush() : Promise.resolve())));
}

export class SessionTracks {
  private input: PcmSpool | null = null;
  private output: PcmSpool | null = null;
  /** When each source's first sample was heard (ms since the epoch). */
  private firstChunkAt: Partial<Record<AudioSource, number>> = {};
  private readonly gaps = new CaptureGaps();

  /** Nothing heard yet and no capture lost. */
  reset(): void {
    this.firstChunkAt = {};
    this.gaps.reset();
  }

  open(fs: SpoolFs, folder: string, reportError: (error: Error) => void): void {
    this.input = new PcmSpool(fs, folder, 'input', reportError);
    this.output = new PcmSpool(fs, folder, 'output', reportError);
  }

  /** The capture of `source` stopped at recording time `at`. */
  lost(source: AudioSource, at: number): void {
    this.gaps.lost(source, at);
  }

  /** The capture of `source` records again; the gap closes with its next audio. */
  restored(source: AudioSource): void {
    this.gaps.restored(source);
  }

  /** Spools a chunk that arrived at recording time `at` (ms, pauses left out). */
  accept(chunk: AudioChunk, at: number): void {
    const input = chunk.source === 'input';
    const spool = input ? this.input : this.output;
    if (spool?.bytes === 0) this.alignStart(chunk, spool, input ? this.output : this.input);
    const chunkMs = chunk.data.length / BYTES_PER_MS;
    const missedMs = this.gaps.arrived(chunk.source, at, chunkMs);
    if (missedMs > 0) {
      console.warn(`${TAG} ${chunk.source} audio missed ${missedMs} ms; silence takes its place`);
      spool?.pushSilence(missedMs * BYTES_PER_MS);
    }
    spool?.push(chunk.data);
  }

  /**
   * The recording ends at recording time `at`: a track still missing its capture gets the
   * silence up to the end. A track that never heard anything stays empty.
   */
  end(at: number): void {
    for (const [source, spool] of [
      ['input', this.input],
      ['output', this.output],
    ] as const) {
      const missedMs = this.gaps.endedAt(source, at);
      if (missedMs > 0 && spool && spool.bytes > 0) {
        console.warn(
          `${TAG} ${source} audio missed its last ${missedMs} ms; silence takes its place`,
        );
        spool.pushSilence(missedMs * BYTES_PER_MS);
      }
    }
  }

  async flush(): Promise<void> {
    await flushAll([this.input, this.output]);
  }

  /** Writes what waits and mixes both tracks into one file; rejects when a write failed. */
  async assemble(fs: SpoolFs, folder: string, target: string): Promise<AssembledWav> {
    await this.flush();
    const failed = this.input?.writeError ?? this.output?.writeError;
    if (failed) throw failed;
    return assembleWav(fs, folder, target);
  }

  close(): void {
    this.input?.close();
    this.output?.close();
  }

  /** Lets go of both spools once what they hold is written. */
  async release(): Promise<void> {
    const spools = [this.input, this.output];
    this.input = this.output = null;
    await flushAll(spools);
    for (const spool of spools) spool?.close();
  }

  // The file mixes both sources sample by sample, but they come up apart (the system audio
  // capture can take a moment to start, or deliver nothing until something plays). The later
  // one begins with the silence it missed, so that what was said at one moment stays at one
  // moment in the file. Never more than its partner holds: a pause stopped both.
  private alignStart(chunk: AudioChunk, spool: PcmSpool, partner: PcmSpool | null): void {
    const partnerBegan = this.firstChunkAt[chunk.source === 'input' ? 'output' : 'input'];
    // When its first sample was heard: the host hands audio over in buffers of up to a
    // quarter of a second, each arriving after the sound it holds; a chunk that waited in
    // its source (the microphone groups its buffers) was heard no later than it arrived.
    const began = Math.min(chunk.timestamp, Date.now() - chunk.data.length / BYTES_PER_MS);
    this.firstChunkAt[chunk.source] ??= began;
    if (!partner || partnerBegan === undefined) return;
    const gapBytes = Math.round(began - partnerBegan) * BYTES_PER_MS;
    if (gapBytes > 0) spool.pushSilence(Math.min(gapBytes, partner.bytes));
  }
}
