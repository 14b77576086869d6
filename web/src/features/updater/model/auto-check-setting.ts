// Whether the app looks for updates by itself at start: on unless the user turned it off.
export const AUTO_CHECK_KEY = 'tolvek-auto-check-updates';

// Storage can refuse to be read or written (blocked or broken); the app then behaves
// as by default and the switch still moves for this run.
export function readAutoCheckEnabled(): boolean {
  try {
    return localStorage.getItem(AUTO_CHECK_KEY) !== 'false';
  } catch {
    return true;
  }
}

export function storeAutoCheckEnabled(on: boolean): void {
  try {
    localStorage.setItem(AUTO_CHECK_KEY, String(on));
  } catch (cause) {
    console.warn('[OTA] Failed to store the auto-check setting:', cause);
  }
}
