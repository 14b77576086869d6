// Addresses opened outside the application: the desktop hands them to the system (the
// host's opener checks its scope); a new browser window is the fallback, and it opens
// only web, mail and telephone addresses, never script or file addresses.
import { openUrlWithSystem } from '../platform/desktop/opener';
import { isDesktop } from '../platform/host';

const openableSchemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);

/** Gives an address a scheme when it has none ("example.com" → "https://example.com"). */
export function normalizeUrl(text: string): string {
  if (!text) return '';
  const trimmed = text.trim();
  if (/^(https?:\/\/|mailto:|tel:|#)/i.test(trimmed)) return trimmed;
  return `https://${trimmed}`;
}

function isOpenable(address: string): boolean {
  try {
    return openableSchemes.has(new URL(address).protocol);
  } catch {
    return false;
  }
}

function openInNewWindow(address: string): void {
  if (!isOpenable(address)) {
    console.warn('[ExternalUrl] Refusing to open an address of this kind');
    return;
  }
  window.open(address, '_blank', 'noopener,noreferrer');
}

export async function openExternalUrl(address: string): Promise<void> {
  if (!isDesktop()) return openInNewWindow(address);
  try {
    await openUrlWithSystem(address);
  } catch (cause) {
    console.error('[ExternalUrl] Failed to open with the system, opening a window instead:', cause);
    openInNewWindow(address);
  }
}

export async function openMailTo(address: string): Promise<void> {
  const mailto = `mailto:${address}`;
  if (isDesktop()) {
    try {
      await openUrlWithSystem(mailto);
      return;
    } catch (cause) {
      console.error('[ExternalUrl] Failed to open the mail program:', cause);
    }
  }
  window.location.href = mailto;
}
