// In the desktop's web view, Cmd/Ctrl+A in a field would otherwise select the whole
// page, and interface shortcuts could swallow copy, cut and paste. This keeps those
// keys with the focused field.

/** The field a key press belongs to: an input, a text area, or the nearest editable element. */
function editableOf(target: EventTarget | null): HTMLElement | null {
  if (!(target instanceof HTMLElement)) return null;
  if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) return target;
  return target.closest<HTMLElement>('[contenteditable]:not([contenteditable="false"])');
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
  if (!(event.metaKey || event.ctrlKey)) return;
  const field = editableOf(event.target);
  if (!field) return;
  const key = event.key.toLowerCase();
  if (key === 'a') {
    event.preventDefault();
    event.stopPropagation();
    selectAllOf(field);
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
