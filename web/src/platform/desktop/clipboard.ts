// The system clipboard's text (plugin:clipboard).
import { invoke } from '../host';

/** Rejects with the host's "The clipboard holds no text" when it holds none. */
export function readText(): Promise<string> {
  return invoke<string>('plugin:clipboard|read_text');
}

export async function writeText(text: string): Promise<void> {
  await invoke('plugin:clipboard|write_text', { text });
}
