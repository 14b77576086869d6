import { invoke, listen } from '../../../platform/host';
import { MeetingEvents } from '../../../lib/meetings/window-events';

export const CARD_READY_TIMEOUT_MS = 3000;

/**
 * Makes sure the card window exists and its page listens: resolves at its ready report,
 * or after `timeoutMs` when the page is slow (the request is then sent anyway). Rejects
 * only when the window cannot be created at all.
 */
export async function waitForNotificationWindow(timeoutMs = CARD_READY_TIMEOUT_MS): Promise<void> {
  let settle = () => {};
  const ready = new Promise<void>((resolve) => (settle = resolve));
  const stop = await listen(MeetingEvents.NOTIFICATION_UI_READY, () => settle());
  const timer = setTimeout(() => settle(), timeoutMs);
  try {
    await invoke('create_notification_window');
    await ready;
  } finally {
    clearTimeout(timer);
    void stop();
  }
}
