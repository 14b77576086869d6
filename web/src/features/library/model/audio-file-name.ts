// The default name of a downloaded recording's audio: its title made safe, "-audio." and
// the stored file's extension.

export function audioFileName(title: string | null | undefined, storagePath: string): string {
  const base = (title || 'recording')
    .replace(/[^\p{L}\p{N}_\s-]/gu, '')
    .trim()
    .replace(/\s+/g, '-');
  // Only the file's own name has an extension; a dot in a folder name is not one.
  const parts = (storagePath.split('/').pop() ?? '').split('.');
  const extension = parts.length > 1 ? parts.at(-1) : undefined;
  return `${base || 'recording'}-audio.${extension || 'm4a'}`;
}
