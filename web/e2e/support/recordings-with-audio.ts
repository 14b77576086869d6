// Library recordings with a finished transcript, a summary and an audio file of a given
// size in the stand-in's storage: what the bulk export tests and benchmarks export.
import type { StandinControl } from '../../../standin/src/harness.ts';

/** Bytes that do not compress, like real audio. */
export function noise(size: number, seed: number): Uint8Array<ArrayBuffer> {
  const words = new Int32Array(Math.ceil(size / 4));
  let state = seed * 2654435761 || 1;
  for (let i = 0; i < words.length; i++) {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    words[i] = state | 0;
  }
  return new Uint8Array(words.buffer, 0, size);
}

export interface RecordingsWithAudio {
  uid: string;
  count: number;
  audioBytes: number;
  /** The recordings' ids are `<prefix>-<index>`, their titles "<title> <index>". */
  prefix: string;
  title: string;
}

/** Replaces the user's library with the recordings and stores their audio; answers the list. */
export async function storeRecordingsWithAudio(
  control: StandinControl,
  { uid, count, audioBytes, prefix, title }: RecordingsWithAudio,
) {
  const at = new Date(Date.UTC(2025, 5, 1, 12)).toISOString();
  const recordings = Array.from({ length: count }, (_, index) => ({
    id: `${prefix}-${index}`,
    title: `${title} ${index}`,
    recordingAt: at,
    createdAt: at,
    duration: 1200,
    tags: [],
    cloudUrl: `${uid}/recordings/${prefix}-${index}.m4a`,
    detail: {
      recording: {
        processingStatus: 'completed',
        path: `${uid}/recordings/${prefix}-${index}.m4a`,
      },
      transcription: {
        transcription: {
          segments: Array.from({ length: 200 }, (_, line) => ({
            text: `Line ${line} of recording ${index}.`,
            speaker: `SPEAKER_0${line % 3}`,
          })),
        },
      },
      summarizations: { s: { v2: { summary: { markdown: `## Notes\n\n- Recording ${index}` } } } },
    },
  }));
  await control.setFixture('recordings', { [uid]: recordings });
  for (const [index, recording] of recordings.entries()) {
    const put = await control.signStorageUrl(recording.cloudUrl, 'PUT');
    const stored = await fetch(put, { method: 'PUT', body: noise(audioBytes, index + 1) });
    if (!stored.ok) throw new Error(`storing the audio of ${recording.id}: ${stored.status}`);
  }
  return recordings;
}
