/** Root of the popup window. */
export function Popup() {
  return null;
}
