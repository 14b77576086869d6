// Writing text to the clipboard: the host's clipboard on the desktop, the page's
// clipboard in a browser (absent on pages that are not secure contexts).
import { writeText } from './desktop/clipboard';
import { isDesktop } from './host';

export type CopyOutcome = 'copied' | 'unavailable' | 'failed';

export async function copyToClipboard(text: string): Promise<CopyOutcome> {
  try {
    if (isDesktop()) {
      await writeText(text);
      return 'copied';
    }
    if (typeof navigator === 'undefined' || !navigator.clipboard?.writeText) return 'unavailable';
    await navigator.clipboard.writeText(text);
    return 'copied';
  } catch (cause) {
    console.error('Failed to copy', cause);
    return 'failed';
  }
}
