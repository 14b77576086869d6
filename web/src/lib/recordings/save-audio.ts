// Saves a recording's audio from its signed address: on the desktop where the user picks
// (the host downloads it), in a browser as an ordinary download.
import { save } from '../../platform/desktop/dialog';
import { invoke, isDesktop } from '../../platform/host';

export type SaveAudioResult =
  { kind: 'saved'; path: string } | { kind: 'cancelled' } | { kind: 'started' };

export async function saveAudioFile(url: string, filename: string): Promise<SaveAudioResult> {
  if (!isDesktop()) {
    const link = document.createElement('a');
    link.href = url;
    link.download = filename;
    link.target = '_blank';
    link.rel = 'noopener';
    link.click();
    return { kind: 'started' };
  }
  const extension = filename.split('.').at(-1) ?? 'm4a';
  const outputPath = await save({
    title: 'Save audio',
    defaultPath: filename,
    filters: [{ name: 'Audio File', extensions: [extension] }],
  });
  if (!outputPath) return { kind: 'cancelled' };
  const path = await invoke('download_audio_file', { url, filename, outputPath });
  return { kind: 'saved', path };
}

/** The last part of a saved file's path, for messages. */
export function fileNameOf(path: string, fallback: string): string {
  return path.split('/').pop() || fallback;
}
