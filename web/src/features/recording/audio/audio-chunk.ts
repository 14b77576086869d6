// A piece of one source's audio on its way from a capture source to the session.
export type AudioSource = 'input' | 'output';

export interface AudioChunk {
  id: string;
  source: AudioSource;
  /** 16-bit little-endian mono PCM. */
  data: Uint8Array;
  /** Milliseconds since the epoch. */
  timestamp: number;
  /** Milliseconds. */
  duration: number;
  sampleRate: number;
}

// Shared by both sources for the life of the page.
let chunkCounter = 0;

export function nextChunkId(source: AudioSource, now = Date.now()): string {
  chunkCounter += 1;
  return `${source === 'input' ? 'mic' : 'sys'}_${now}_${chunkCounter}`;
}
