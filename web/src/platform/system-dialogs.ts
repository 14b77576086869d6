// The system's own confirmation and alert: the host's dialogs in the desktop, the
// browser's in a browser. Both wait for the user's answer.
import { confirm as hostConfirm, message as hostMessage } from './desktop/dialog';
import { isDesktop } from './host';

/** True when the user confirms. */
export async function systemConfirm(text: string): Promise<boolean> {
  if (!isDesktop()) return window.confirm(text);
  try {
    return await hostConfirm(text, { kind: 'warning' });
  } catch (cause) {
    // Without an answer nothing destructive happens.
    console.error('[Dialogs] Confirmation failed:', cause);
    return false;
  }
}

export async function systemAlert(text: string): Promise<void> {
  if (!isDesktop()) {
    window.alert(text);
    return;
  }
  try {
    await hostMessage(text);
  } catch (cause) {
    console.error('[Dialogs] Alert failed:', cause);
  }
}
