// Text to the clipboard: the host's clipboard in the desktop, the browser's otherwise.
import { writeText } from './desktop/clipboard';
import { isDesktop } from './host';

export function writeClipboardText(text: string): Promise<void> {
  return isDesktop() ? writeText(text) : navigator.clipboard.writeText(text);
}
