/** Root of the "Recording started" popup window. */
export function AutoRecordPopup() {
  return null;
}
