// The library's selection mode: its intent and the chosen recordings. Escape ends it.
import { useCallback, useEffect, useState } from 'react';
import type { SelectionIntent } from '../../features/library/components/RecordingList';
import type { Recording } from '../../lib/recordings/model/types';

export interface LibrarySelection {
  intent: SelectionIntent;
  selected: ReadonlySet<string>;
}

export function useLibrarySelection() {
  const [selection, setSelection] = useState<LibrarySelection | null>(null);

  useEffect(() => {
    if (!selection) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setSelection(null);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [selection]);

  const toggle = useCallback((recording: Recording) => {
    setSelection((current) => {
      if (!current) return current;
      const selected = new Set(current.selected);
      if (selected.has(recording.id)) selected.delete(recording.id);
      else selected.add(recording.id);
      return { ...current, selected };
    });
  }, []);
  const start = useCallback(
    (intent: SelectionIntent) => setSelection({ intent, selected: new Set() }),
    [],
  );
  const end = useCallback(() => setSelection(null), []);

  return { selection, toggle, start, end };
}
