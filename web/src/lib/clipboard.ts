// Text to the system clipboard: through the host in the desktop (the web view may refuse
// the page's own clipboard), the page's clipboard in a browser.
import { writeText } from '../platform/desktop/clipboard';
import { isDesktop } from '../platform/host';

export async function copyText(text: string): Promise<void> {
  if (isDesktop()) return writeText(text);
  await navigator.clipboard.writeText(text);
}
