// The passage the user has selected inside one segment's text, as character offsets in
// that text; none for a selection that is empty or reaches outside a single segment.
import { useEffect, useState } from 'react';

export interface PassageSelection {
  segmentIndex: number;
  start: number;
  end: number;
}

export const SEGMENT_TEXT_ATTRIBUTE = 'data-segment-text';

function segmentFieldOf(node: Node | null): HTMLElement | null {
  const element = node instanceof HTMLElement ? node : (node?.parentElement ?? null);
  return element?.closest<HTMLElement>(`[${SEGMENT_TEXT_ATTRIBUTE}]`) ?? null;
}

export function readPassage(selection: Selection | null): PassageSelection | null {
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return null;
  const range = selection.getRangeAt(0);
  const field = segmentFieldOf(range.commonAncestorContainer);
  if (!field) return null;
  const leading = document.createRange();
  leading.selectNodeContents(field);
  leading.setEnd(range.startContainer, range.startOffset);
  const start = leading.toString().length;
  const end = start + range.toString().length;
  if (end <= start || end > (field.textContent ?? '').length) return null;
  return { segmentIndex: Number(field.getAttribute(SEGMENT_TEXT_ATTRIBUTE)), start, end };
}

export function usePassageSelection(enabled: boolean) {
  const [passage, setPassage] = useState<PassageSelection | null>(null);
  useEffect(() => {
    if (!enabled) return;
    const onChange = () => setPassage(readPassage(document.getSelection()));
    document.addEventListener('selectionchange', onChange);
    return () => document.removeEventListener('selectionchange', onChange);
  }, [enabled]);
  return { passage: enabled ? passage : null, clearPassage: () => setPassage(null) };
}

/** The caret's character offset inside `field`, or none when the caret is elsewhere. */
export function caretOffsetIn(field: HTMLElement): number | null {
  const selection = document.getSelection();
  if (!selection || selection.rangeCount === 0) return null;
  const range = selection.getRangeAt(0);
  if (!field.contains(range.endContainer)) return null;
  const leading = document.createRange();
  leading.selectNodeContents(field);
  leading.setEnd(range.endContainer, range.endOffset);
  return leading.toString().length;
}
