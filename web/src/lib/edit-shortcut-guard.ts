// In the desktop's web view, Cmd/Ctrl+A in a field would otherwise select the whole
// page, and interface shortcuts could swallow copy, cut and paste. This keeps those
// keys with the focused field.
function isEditable(target: EventTarget | null): target is HTMLElement {
  if (!(target instanceof HTMLElement)) return false;
  return (
    target instanceof HTMLInputElement ||
    target instanceof HTMLTextAreaElement ||
    target.isContentEditable
  );
}

function selectAllOf(element: HTMLElement): void {
  if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) {
    element.select();
    return;
  }
  const selection = element.ownerDocument.getSelection();
  if (!selection) return;
  const range = element.ownerDocument.createRange();
  range.selectNodeContents(element);
  selection.removeAllRanges();
  selection.addRange(range);
}

function onKeyDown(event: KeyboardEvent): void {
  if (!(event.metaKey || event.ctrlKey) || !isEditable(event.target)) return;
  const key = event.key.toLowerCase();
  if (key === 'a') {
    event.preventDefault();
    event.stopPropagation();
    // The editable element may be a child of the contenteditable host; select the host's content.
    const target = event.target;
    const host = target.isContentEditable
      ? (target.closest('[contenteditable="true"], [contenteditable=""]') ?? target)
      : target;
    selectAllOf(host as HTMLElement);
  } else if (key === 'c' || key === 'x' || key === 'v') {
    // Stop it here so no interface shortcut sees it; the default copy/cut/paste still runs.
    event.stopPropagation();
  }
}

/** Installs the guard on `doc`; gives the function that removes it. */
export function installEditShortcutGuard(doc: Document = document): () => void {
  doc.addEventListener('keydown', onKeyDown, true);
  return () => doc.removeEventListener('keydown', onKeyDown, true);
}
