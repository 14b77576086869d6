// Events that join distant parts of the main window, sent on `window` as CustomEvents.
export const InPageEvents = {
  AUTH_LOGOUT: 'tolvek-auth-logout',
  AUTO_RECORD_MEETING: 'auto-record-meeting',
  UPLOAD_COMPLETE: 'upload-complete',
  TOGGLE_TITLEBAR_MENU: 'toggle-titlebar-menu',
  RECORDINGS_FILTER_CHANGE: 'recordings-filter-change',
  RECORDINGS_FILTER_SYNC: 'recordings-filter-sync',
  RECORDINGS_FILTER_REQUEST: 'recordings-filter-request',
  ASK_TOLVEK_SIDEBAR_WIDTH: 'askTolvekSidebarWidth',
  INVITE_TOKEN_STORED: 'invite-token-stored',
} as const;

export type InPageEvent = (typeof InPageEvents)[keyof typeof InPageEvents];

export function emitInPage(event: InPageEvent, detail?: unknown): void {
  window.dispatchEvent(new CustomEvent(event, { detail }));
}

/** Calls `handler` with each event's detail; gives the function that stops listening. */
export function onInPage<T = unknown>(
  event: InPageEvent,
  handler: (detail: T) => void,
): () => void {
  const listener = (e: Event) => handler((e as CustomEvent<T>).detail);
  window.addEventListener(event, listener);
  return () => window.removeEventListener(event, listener);
}
