// Text to the clipboard: the host's clipboard in the desktop, the browser's otherwise
// (absent on pages that are not secure contexts).
import { writeText } from './desktop/clipboard';
import { isDesktop } from './host';

export function writeClipboardText(text: string): Promise<void> {
  return isDesktop() ? writeText(text) : navigator.clipboard.writeText(text);
}

export type CopyOutcome = 'copied' | 'unavailable' | 'failed';

/** Like writeClipboardText, with the outcome as a value for the message to the user. */
export async function copyToClipboard(text: string): Promise<CopyOutcome> {
  if (!isDesktop() && typeof navigator.clipboard?.writeText !== 'function') return 'unavailable';
  try {
    await writeClipboardText(text);
    return 'copied';
  } catch (cause) {
    console.error('Failed to copy', cause);
    return 'failed';
  }
}
