// A speaker of the user's library: one voice across every recording it was heard in.
export interface UserSpeaker {
  speakerId: string;
  name: string | null;
  createdAt?: string;
  recordingIds: string[];
}

const GENERATED_ID_LENGTH = 6;

export function isTaggedSpeaker(speaker: UserSpeaker): boolean {
  return typeof speaker.name === 'string' && speaker.name !== '';
}

/** The name, or "Speaker " and the start of the id for a voice nobody named yet. */
export function userSpeakerDisplayName(speaker: UserSpeaker): string {
  return isTaggedSpeaker(speaker)
    ? (speaker.name as string)
    : `Speaker ${speaker.speakerId.slice(0, GENERATED_ID_LENGTH)}`;
}

/** One element of the service's list; none without an id. */
export function toUserSpeaker(raw: unknown): UserSpeaker | null {
  if (typeof raw !== 'object' || raw === null) return null;
  const fields = raw as Record<string, unknown>;
  const speakerId = fields['speakerId'];
  if (typeof speakerId !== 'string' || speakerId === '') return null;
  const speaker: UserSpeaker = {
    speakerId,
    name: typeof fields['name'] === 'string' ? fields['name'] : null,
    recordingIds: Array.isArray(fields['recordingIds'])
      ? fields['recordingIds'].filter((id): id is string => typeof id === 'string')
      : [],
  };
  if (typeof fields['createdAt'] === 'string') speaker.createdAt = fields['createdAt'];
  return speaker;
}
