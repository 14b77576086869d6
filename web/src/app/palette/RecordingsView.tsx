// The palette's recording search: the library's active list, the service's search for
// the typed text in the personal view (the list's own match while that search runs or
// after it failed), and opening a recording.
import { useEffect, useMemo, useRef } from 'react';
import { useNavigate } from 'react-router';
import { useMeetingSearch } from '../../features/library/api/search-recordings';
import { matchesLocalSearch } from '../../features/library/model/apply-filters';
import { useAuth } from '../../lib/auth/useAuth';
import type { Recording } from '../../lib/recordings/model/types';
import { rememberLibraryScroll } from '../library/library-scroll';
import { useActiveRecordings } from '../library/useActiveRecordings';
import { PaletteEmpty, PaletteHeading } from './PaletteEmpty';
import { listKeyHandler, PaletteField } from './PaletteField';
import type { SearchViewProps } from './palette-views';
import { RecordingRow } from './RecordingRow';
import { useHighlight } from './useHighlight';

export function RecordingsView({ input, closing, onInput, onBack, onDone }: SearchViewProps) {
  const navigate = useNavigate();
  const { user } = useAuth();
  const { list, orgView } = useActiveRecordings();
  const search = useMeetingSearch({ userId: user?.uid, query: input, enabled: !orgView });
  const text = input.trim();

  const shown = useMemo<Recording[]>(() => {
    if (text === '') return list.recordings;
    if (!orgView && !search.error && !search.isLoading) return search.recordings;
    return list.recordings.filter((recording) => matchesLocalSearch(recording, text));
  }, [text, orgView, search.error, search.isLoading, search.recordings, list.recordings]);

  const [highlight, setHighlight] = useHighlight(
    shown.map((recording) => recording.id).join(),
    shown.length,
  );
  const rows = useRef<(HTMLDivElement | null)[]>([]);
  useEffect(() => {
    rows.current[highlight]?.scrollIntoView?.({ block: 'nearest' });
  }, [highlight]);

  const open = (recording: Recording) => {
    rememberLibraryScroll();
    void navigate(`/app/recordings/${encodeURIComponent(recording.id)}`);
    onDone();
  };

  let body;
  if (list.isLoading && list.recordings.length === 0) {
    body = <PaletteEmpty text="Loading recordings..." />;
  } else if (shown.length === 0) {
    body = <PaletteEmpty text="No recordings found" />;
  } else {
    body = (
      <>
        <PaletteHeading text="Recordings" />
        {shown.map((recording, index) => (
          <RecordingRow
            key={recording.id}
            ref={(element) => {
              rows.current[index] = element;
            }}
            recording={recording}
            highlighted={index === highlight}
            onHover={() => setHighlight(index)}
            onOpen={() => open(recording)}
          />
        ))}
      </>
    );
  }

  return (
    <>
      <PaletteField
        value={input}
        placeholder="Search conversations and highlights"
        closing={closing}
        onChange={onInput}
        onBack={onBack}
        onKeyDown={listKeyHandler({
          input,
          count: shown.length,
          highlight,
          setHighlight,
          onEnter: (index) => {
            const recording = shown[index];
            if (recording) open(recording);
          },
          onEscape: onBack,
          onEmptyDelete: onBack,
        })}
      />
      <div role="listbox" aria-label="Recordings" className="max-h-[420px] overflow-y-auto py-2">
        {body}
      </div>
    </>
  );
}
