/** Root of the recording overlay window. */
export function RecordingOverlay() {
  return null;
}
