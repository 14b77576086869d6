// The clipboard, when this page has one to write to.
import { copyText } from '../../../lib/clipboard';
import { isDesktop } from '../../../platform/host';

export function clipboardAvailable(): boolean {
  return isDesktop() || typeof navigator.clipboard?.writeText === 'function';
}

export { copyText };
