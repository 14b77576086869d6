// The summary version the workspace shows: chosen by the user, else the default one. The
// choice is forgotten when another recording opens.
import { useMemo, useState } from 'react';
import type { RecordingDetail } from '../../../lib/recordings/model/types';
import { selectVersion, type VersionSelection } from '../model/versions';

export interface SummaryVersions extends VersionSelection {
  selectedId: string | null;
  /** Null lets the default rule choose from then on (the newest version being made, say). */
  setSelectedId: (id: string | null) => void;
}

interface Selection {
  recordingId: string | undefined;
  id: string | null;
  /** Whether the first default has been taken over (or the user chose). */
  settled: boolean;
}

export function useSummaryVersions(
  recordingId: string | undefined,
  detail: RecordingDetail | null | undefined,
): SummaryVersions {
  const [selection, setSelection] = useState<Selection>({ recordingId, id: null, settled: false });
  const current: Selection =
    selection.recordingId === recordingId ? selection : { recordingId, id: null, settled: false };
  if (current !== selection) setSelection(current);

  const derived = useMemo(() => selectVersion(detail, current.id), [detail, current.id]);
  // The first default becomes the selection, so that a version started elsewhere later does
  // not replace what the user is reading. After a regeneration clears the choice, the
  // default rule keeps deciding, so the new version shows while it is made and once done.
  const defaultId = derived.current?.summarizationId ?? null;
  if (!current.settled && defaultId !== null)
    setSelection({ recordingId, id: defaultId, settled: true });

  return {
    ...derived,
    selectedId: current.id ?? (current.settled ? defaultId : null),
    setSelectedId: (id) => setSelection({ recordingId, id, settled: true }),
  };
}
