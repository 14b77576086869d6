// How the stand-in labels the voices it hears, as the service does: "SPEAKER_01",
// "SPEAKER_02"… Texts it writes (summary lines, action-item owners) carry the label's
// spoken form "Speaker 1", which the desktop replaces with the speaker's name wherever it
// shows them; the mind map carries the name itself, so a rename rewrites its node.

export const diarisedLabel = (index: number): string => `SPEAKER_${String(index + 1).padStart(2, '0')}`;

/** "SPEAKER_03" reads "Speaker 3"; other labels read as they are. */
export function labelText(label: string): string {
  const diarised = /^SPEAKER_(\d+)$/.exec(label);
  return diarised ? `Speaker ${Number.parseInt(diarised[1], 10)}` : label;
}

/** The mind-map node that stands for a speaker. */
export const speakerNodeId = (label: string): string => `speaker-${label}`;

const PLACEHOLDER = /^(speaker (\d+|[0-9a-f]{6})|unknown|tag_speaker|speaker_.*|user_speaker_.*)$/i;

/** The speaker's name, or the label's spoken form while it has no real one. */
export function speakerTitle(label: string, name: string | null | undefined): string {
  const trimmed = name?.trim() ?? '';
  return trimmed && !PLACEHOLDER.test(trimmed) ? trimmed : labelText(label);
}
