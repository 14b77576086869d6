/** Root of the "Record with Tolvek?" notification window. */
export function RecordingNotification() {
  return null;
}
