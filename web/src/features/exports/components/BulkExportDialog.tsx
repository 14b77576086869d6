// The Bulk Export dialog: which recordings, which contents in which formats, and the
// running export's progress. The export itself lives in BulkExportProvider, so it goes on
// when the dialog closes.
import {
  ChevronDown,
  FileAudio,
  FileText,
  ListChecks,
  Loader2,
  Network,
  Sparkles,
} from 'lucide-react';
import { useCallback, useEffect, useMemo, useState, type ReactNode } from 'react';
import { Modal, primaryButton, secondaryButton } from '../../../components/Modal';
import type { Recording } from '../../../lib/recordings/model/types';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useBulkExport } from '../hooks/BulkExportProvider';
import {
  matchingRecordings,
  OFFERED_FORMATS,
  toggleAllShown,
  toggleType,
  TYPE_ROWS,
} from '../model/dialog-choices';
import { plural } from '../model/names';
import { DEFAULT_FORMATS, type ExportFormat, type ExportType } from '../model/types';
import { ExportCheckbox as Checkbox } from './ExportCheckbox';
import { RecordingChoices } from './RecordingChoices';

const ALL_TYPES = TYPE_ROWS.map((row) => row.type);
const RESET_AFTER_MS = 3000;

const ICONS: Record<ExportType, ReactNode> = {
  transcript: <FileText className="h-4 w-4" />,
  summary: <Sparkles className="h-4 w-4" />,
  actionItems: <ListChecks className="h-4 w-4" />,
  mindMap: <Network className="h-4 w-4" />,
  audio: <FileAudio className="h-4 w-4" />,
};

export function BulkExportDialog({
  recordings,
  open,
  onClose,
}: {
  recordings: Recording[];
  open: boolean;
  onClose: () => void;
}) {
  const bulk = useBulkExport();
  const { status, resetExport } = bulk;
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [search, setSearch] = useState('');
  const [types, setTypes] = useState<ExportType[]>(ALL_TYPES);
  const [formats, setFormats] = useState<Record<ExportType, ExportFormat>>(DEFAULT_FORMATS);
  const [expanded, setExpanded] = useState<Set<ExportType>>(new Set());

  // Every opening starts afresh, showing the running export's recordings as chosen.
  const [wasOpen, setWasOpen] = useState(false);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) {
      setSelected(new Set(bulk.isExporting ? bulk.exportingRecordingIds : []));
      setSearch('');
      setTypes(ALL_TYPES);
      setFormats(DEFAULT_FORMATS);
      setExpanded(new Set());
    }
  }

  useEffect(() => {
    if (status !== 'completed' && status !== 'cancelled' && status !== 'error') return;
    const timer = setTimeout(resetExport, RESET_AFTER_MS);
    return () => clearTimeout(timer);
  }, [status, resetExport]);

  const shown = useMemo(() => matchingRecordings(recordings, search), [recordings, search]);
  const toggleOne = useCallback(
    (id: string) =>
      setSelected((current) => {
        const next = new Set(current);
        if (next.has(id)) next.delete(id);
        else next.add(id);
        return next;
      }),
    [],
  );
  const toggleShown = useCallback(
    () => setSelected((current) => toggleAllShown(current, shown)),
    [shown],
  );
  if (!open) return null;

  const count = selected.size;
  const progress = bulk.progress;

  const start = () => {
    if (count === 0) return void toastError('Please select at least one recording');
    if (types.length === 0) return void toastError('Please select at least one export type');
    toastSuccess(`Exporting ${plural(count, 'recording')} in the background...`);
    const chosen = recordings.filter((recording) => selected.has(recording.id));
    bulk.startExport(chosen, { types, formats }).catch((cause: unknown) => {
      console.error('Bulk export error:', cause);
    });
  };

  return (
    <Modal
      title="Bulk Export"
      onClose={onClose}
      widthClass="w-[560px] max-h-[88vh] overflow-y-auto"
    >
      <RecordingChoices
        total={recordings.length}
        count={count}
        shown={shown}
        selected={selected}
        search={search}
        onSearch={setSearch}
        onToggle={toggleOne}
        onToggleShown={toggleShown}
      />

      <section className="mt-5">
        <h3 className="text-[13px] font-medium text-[#111111]">Export Includes</h3>
        <div className="mt-2 divide-y divide-[#EFEFEF] rounded-lg border border-[#EFEFEF]">
          {TYPE_ROWS.map(({ type, label }) => {
            const included = types.includes(type);
            const isOpen = expanded.has(type);
            return (
              <div key={type} data-export-type={type}>
                <button
                  type="button"
                  aria-expanded={isOpen}
                  onClick={() =>
                    setExpanded((current) => {
                      const next = new Set(current);
                      if (next.has(type)) next.delete(type);
                      else next.add(type);
                      return next;
                    })
                  }
                  className={`flex w-full items-center gap-3 px-3 py-2 text-left text-[13px] ${
                    included ? 'text-[#111111]' : 'text-[#B0B0B0]'
                  }`}
                >
                  {ICONS[type]}
                  <span className="flex-1">{label}</span>
                  {included && (
                    <span className="text-[12px] uppercase text-[#8A8A8A]">{formats[type]}</span>
                  )}
                  <ChevronDown
                    className={`h-4 w-4 transition-transform ${isOpen ? 'rotate-180' : ''}`}
                  />
                </button>
                {isOpen && (
                  <div className="space-y-2 px-10 pb-3">
                    <label className="flex items-center gap-2 text-[13px] text-[#111111]">
                      <Checkbox
                        state={included}
                        label={`Include ${label}`}
                        onClick={() => setTypes((current) => toggleType(current, type))}
                      />
                      Include in export
                    </label>
                    {included && (
                      <div className="flex items-center gap-2 text-[13px] text-[#6B7280]">
                        Export format
                        {OFFERED_FORMATS[type].map((option) => (
                          <button
                            key={option.value}
                            type="button"
                            aria-pressed={formats[type] === option.value}
                            onClick={() =>
                              setFormats((current) => ({ ...current, [type]: option.value }))
                            }
                            className={`rounded-md border px-2 py-0.5 text-[12px] ${
                              formats[type] === option.value
                                ? 'border-[#111111] bg-[#111111] text-white'
                                : 'border-[#E5E5E5] text-[#111111]'
                            }`}
                          >
                            {option.label}
                          </button>
                        ))}
                      </div>
                    )}
                  </div>
                )}
              </div>
            );
          })}
        </div>
      </section>

      <footer className="mt-5 flex items-center justify-end gap-2">
        {bulk.isExporting ? (
          <>
            <span
              className="mr-auto flex items-center gap-2 text-[13px] text-[#6B7280]"
              role="status"
            >
              <Loader2 className="h-4 w-4 animate-spin" />
              {progress && progress.current > 0
                ? `Exporting ${progress.current} of ${progress.total}...`
                : 'Preparing export...'}
            </span>
            <button type="button" className={secondaryButton} onClick={bulk.cancelExport}>
              Cancel Export
            </button>
          </>
        ) : (
          <>
            <button type="button" className={secondaryButton} onClick={onClose}>
              Close
            </button>
            <button
              type="button"
              className={primaryButton}
              disabled={count === 0 || types.length === 0}
              onClick={start}
            >
              Export {count} Recording{count === 1 ? '' : 's'}
            </button>
          </>
        )}
      </footer>
    </Modal>
  );
}
