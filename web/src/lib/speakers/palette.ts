// Speakers are told apart by colour, taken by a row's position so neighbours differ.
export const SPEAKER_PALETTE = [
  '#EC8D07',
  '#007AFF',
  '#7700FF',
  '#FF3B30',
  '#34C759',
  '#FF9500',
  '#AF52DE',
  '#5AC8FA',
] as const;

export function paletteColor(position: number): string {
  const size = SPEAKER_PALETTE.length;
  return SPEAKER_PALETTE[((position % size) + size) % size] ?? SPEAKER_PALETTE[0];
}
