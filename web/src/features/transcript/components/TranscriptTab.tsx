// The Transcript tab of a recording: its segments with speaker and time, copying, editing
// text in place, splitting, and new speakers for segments. Without a recording id (a shared
// page) it only shows the transcript.
import { useEffect, useMemo, useRef, useState } from 'react';
import { ReassignSpeakerDialog } from '../../../components/speakers/ReassignSpeakerDialog';
import { useSpeakerEditDialogs } from '../../../components/speakers/SpeakerEditDialogs';
import { SpeakerPicker } from '../../../components/speakers/SpeakerPicker';
import { useAuth } from '../../../lib/auth/useAuth';
import type { RecordingDetail, TranscriptSegment } from '../../../lib/recordings/model/types';
import { useExtractedNames } from '../../../lib/speakers/api/extracted-names';
import { useUserSpeakers } from '../../../lib/speakers/api/user-speakers';
import { buildSpeakerDisplayMap } from '../../../lib/speakers/display-names';
import { useSpeakerSelection } from '../../../lib/speakers/store/useSpeakerSelection';
import { useSpeakerStore } from '../../../lib/speakers/store/useSpeakerStore';
import { toastError, toastSuccess } from '../../../lib/toast';
import { useSegmentEdits } from '../hooks/useSegmentEdits';
import { usePassageSelection } from '../hooks/usePassageSelection';
import { useSpeakerAssignment } from '../hooks/useSpeakerAssignment';
import { clipboardAvailable, copyText } from '../model/clipboard';
import { copyAllText, copySelectedText, type CopyOptions } from '../model/copy-format';
import { splitAroundPassage, splitAtCaret } from '../model/split';
import { transcriptView } from '../model/transcript-rows';
import { SegmentRow } from './SegmentRow';
import { SelectionBar } from './SelectionBar';
import { TranscriptEmptyState } from './TranscriptEmptyState';
import { processingFailureReason } from '../../../lib/recordings/model/processing';

export interface TranscriptTabProps {
  /** Editing is on only with a recording id. */
  recordingId?: string;
  detail: RecordingDetail | null | undefined;
  /** The page's own processing flag (the recording is still being worked on). */
  processing?: boolean;
}

interface EditingSegment {
  index: number;
  segment: TranscriptSegment;
  startText: string;
}

function transcriptState(
  detail: RecordingDetail | null | undefined,
): 'processing' | 'error' | 'done' {
  const status = (
    detail?.transcription?.processingStatus ??
    detail?.metadata?.transcriptionStatus ??
    ''
  ).toLowerCase();
  if (status === 'pending' || status === 'processing') return 'processing';
  if (status === 'failed' || status === 'error') return 'error';
  return 'done';
}

/** Each recording gets a tab of its own, so no selection or edit carries over to another. */
export function TranscriptTab(props: TranscriptTabProps) {
  return <RecordingTranscript key={props.recordingId ?? ''} {...props} />;
}

function RecordingTranscript({ recordingId, detail, processing = false }: TranscriptTabProps) {
  const names = useMemo(() => buildSpeakerDisplayMap(detail?.speakers), [detail?.speakers]);
  const view = useMemo(() => transcriptView(detail, names), [detail, names]);
  const editing = Boolean(recordingId) && view.editable;
  const { user } = useAuth();
  const store = useSpeakerStore(recordingId, view.segments);
  const selection = useSpeakerSelection(store.speakers);
  const suggestions = useExtractedNames(editing ? recordingId : undefined).data ?? [];
  const globalSpeakers = useUserSpeakers(editing ? user?.uid : undefined).data ?? [];

  const [selectionMode, setSelectionMode] = useState(false);
  const [chosen, setSelected] = useState<Set<number>>(new Set());
  const [copyOptions, setCopyOptions] = useState<CopyOptions>({
    includeSpeaker: true,
    includeTimestamp: false,
  });
  const [copyMenuOpen, setCopyMenuOpen] = useState(false);
  const editingRef = useRef<EditingSegment | null>(null);
  const edits = useSegmentEdits(recordingId);
  const { passage, clearPassage } = usePassageSelection(editing && !selectionMode);

  const endSelection = () => {
    setSelectionMode(false);
    setSelected(new Set());
  };
  const assignment = useSpeakerAssignment(store, selection, endSelection);
  const speakerDialogs = useSpeakerEditDialogs(store, { suggestions, globalSpeakers, selection });

  const segmentCount = view.segments.length;
  // A shorter transcript drops selected rows and an edit that no longer has its segment.
  const selected = useMemo(
    () => new Set([...chosen].filter((index) => index < segmentCount)),
    [chosen, segmentCount],
  );
  useEffect(() => {
    if (editingRef.current && editingRef.current.index >= segmentCount) editingRef.current = null;
  }, [segmentCount]);

  if (view.rows.length === 0) {
    const state = transcriptState(detail);
    return (
      <TranscriptEmptyState
        state={
          processing || state === 'processing'
            ? 'processing'
            : state === 'error'
              ? 'error'
              : 'empty'
        }
        reason={detail ? processingFailureReason(detail) : undefined}
      />
    );
  }

  const toggleSelectionMode = () => {
    const turningOn = !selectionMode;
    setSelectionMode(turningOn);
    setSelected(new Set());
    setCopyMenuOpen(false);
    if (turningOn && document.activeElement instanceof HTMLElement) document.activeElement.blur();
  };

  const copyAll = async () => {
    try {
      await copyText(copyAllText(view.rows));
      toastSuccess('Transcript copied to clipboard');
    } catch {
      toastError('Unable to copy transcript');
    }
  };

  const copySelected = async () => {
    const text = copySelectedText(view.rows, selected, copyOptions);
    if (!text) return toastError('Nothing to copy');
    if (!clipboardAvailable()) return toastError('Copy not available');
    try {
      await copyText(text);
      toastSuccess('Copied to clipboard');
      setCopyMenuOpen(false);
    } catch {
      toastError('Unable to copy');
    }
  };

  const changeSpeakerForSelection = () => {
    const indices = [...selected].sort((a, b) => a - b);
    const keys = new Set(
      indices.map((index) => view.rows.find((row) => row.index === index)?.speakerKey ?? ''),
    );
    const [only] = keys;
    assignment.openFor(indices, keys.size === 1 && only ? only : null);
  };

  const save = (index: number, text: string) => {
    const current = editingRef.current;
    if (!current || current.index !== index) return;
    const trimmed = text.trim();
    if (!trimmed) {
      toastError('Transcript text cannot be empty');
      return;
    }
    editingRef.current = null;
    if (trimmed === current.startText.trim()) return;
    void edits.saveText(current.segment, current.index, trimmed);
  };

  const splitCaret = (index: number, segment: TranscriptSegment, text: string, caret: number) => {
    if (edits.splitting) return;
    const plan = splitAtCaret(segment, index, text, caret);
    if (!plan) return;
    editingRef.current = null;
    void edits.split(segment, index, plan);
  };

  const splitPassage = (index: number, segment: TranscriptSegment) => {
    if (!passage || passage.segmentIndex !== index || edits.splitting) return;
    const row = view.rows.find((candidate) => candidate.index === index);
    const text =
      document.querySelector(`[data-segment-text="${index}"]`)?.textContent ?? row?.text ?? '';
    const plan = splitAroundPassage(segment, index, text, passage.start, passage.end);
    if (!plan) return;
    clearPassage();
    editingRef.current = null;
    void edits.split(segment, index, plan);
  };

  const allSelected = view.rows.length > 0 && view.rows.every((row) => selected.has(row.index));
  const pickerTitle =
    selection.selectedSegmentIndices.length > 1 ? 'Change speakers' : 'Change speaker';
  const pickerDescription =
    selection.selectedSegmentIndices.length > 1
      ? `Apply to ${selection.selectedSegmentIndices.length} segments`
      : 'Select a speaker';

  return (
    <section data-testid="transcript-tab" className="mx-auto max-w-3xl px-2 py-4">
      <header className="mb-3 flex items-center gap-2">
        <h2 className="text-[14px] font-medium text-[#3C3C43]">{view.rows.length} segments</h2>
        <button
          type="button"
          onClick={() => void copyAll()}
          className="ml-auto rounded-lg px-3 py-1.5 text-[13px] font-medium text-[#111111] hover:bg-[#F2F2F7]"
        >
          Copy All
        </button>
        {editing && (
          <button
            type="button"
            onClick={toggleSelectionMode}
            className="rounded-lg px-3 py-1.5 text-[13px] font-medium text-[#111111] hover:bg-[#F2F2F7]"
          >
            {selectionMode ? 'Done selecting' : 'Select segments'}
          </button>
        )}
      </header>
      {selectionMode && (
        <SelectionBar
          selectedCount={selected.size}
          allSelected={allSelected}
          onToggleAll={() =>
            setSelected(allSelected ? new Set() : new Set(view.rows.map((row) => row.index)))
          }
          onClear={() => setSelected(new Set())}
          copyOptions={copyOptions}
          onCopyOptions={setCopyOptions}
          copyMenuOpen={copyMenuOpen}
          onCopyMenu={setCopyMenuOpen}
          onCopy={() => void copySelected()}
          onChangeSpeaker={changeSpeakerForSelection}
        />
      )}
      <ol className="space-y-1">
        {view.rows.map((row) => (
          <SegmentRow
            key={`${row.index}:${row.segment.id ?? ''}`}
            row={row}
            editing={editing}
            selectionMode={selectionMode}
            checked={selected.has(row.index)}
            onToggle={() =>
              setSelected((current) => {
                const next = new Set(current);
                if (next.has(row.index)) next.delete(row.index);
                else next.add(row.index);
                return next;
              })
            }
            onSpeakerClick={() => assignment.openFor([row.index], row.speakerKey || null)}
            showSplit={editing && !selectionMode && passage?.segmentIndex === row.index}
            splitting={edits.splitting}
            onSplitPassage={() => splitPassage(row.index, row.segment)}
            text={{
              onFocus: () => {
                if (selectionMode) return;
                editingRef.current = {
                  index: row.index,
                  segment: row.segment,
                  startText: row.text,
                };
              },
              onBlur: (text) => save(row.index, text),
              onEscape: () => {
                editingRef.current = null;
              },
              onEnter: (text, caret) => splitCaret(row.index, row.segment, text, caret),
              onSplitShortcut: () => splitPassage(row.index, row.segment),
            }}
          />
        ))}
      </ol>
      <SpeakerPicker
        open={assignment.pickerOpen}
        title={pickerTitle}
        description={pickerDescription}
        speakers={store.speakers}
        globalSpeakers={globalSpeakers}
        loading={store.loading}
        error={store.error}
        onDirectAssign={assignment.directAssign}
        onCreateAndAssign={assignment.createAndAssign}
        onAssignGlobalSpeaker={assignment.assignGlobalSpeaker}
        onClose={assignment.closePicker}
        onRename={speakerDialogs.openRename}
        onDelete={speakerDialogs.openDelete}
        onMerge={speakerDialogs.openMerge}
      />
      <ReassignSpeakerDialog
        open={assignment.pending !== null}
        oldSpeakerName={assignment.pending?.oldSpeakerName}
        newSpeakerName={assignment.pending?.newSpeakerName}
        selectedCount={assignment.pending?.segmentIndices.length ?? 0}
        totalCount={assignment.pending?.totalOldSegments ?? 0}
        loading={assignment.assigning}
        onReplaceAll={assignment.replaceAll}
        onReplaceSelected={assignment.replaceSelected}
        onCancel={assignment.cancelPending}
      />
      {speakerDialogs.dialogs}
    </section>
  );
}
