// A copy of each recording's speaker list in local storage, so the picker has names to
// show before the service answers. Signing out removes every key with this prefix.
import type { TranscriptSpeaker } from '../transcript-speaker';

export const SPEAKERS_KEY_PREFIX = 'tolvek:speakers:';

export function readLocalSpeakers(recordingId: string): TranscriptSpeaker[] | null {
  try {
    const text = localStorage.getItem(SPEAKERS_KEY_PREFIX + recordingId);
    if (text === null) return null;
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? (value as TranscriptSpeaker[]) : null;
  } catch {
    return null;
  }
}

export function writeLocalSpeakers(recordingId: string, speakers: TranscriptSpeaker[]): void {
  try {
    localStorage.setItem(SPEAKERS_KEY_PREFIX + recordingId, JSON.stringify(speakers));
  } catch {
    // A full or refused storage only costs the copy; the service still has the list.
  }
}
