// One transcript segment: who spoke and when, then what was said.
import { ChevronDown, UserRound } from 'lucide-react';
import type { TranscriptRow } from '../model/transcript-rows';
import { SegmentText, type SegmentTextProps } from './SegmentText';

export interface SegmentRowProps {
  row: TranscriptRow;
  editing: boolean;
  selectionMode: boolean;
  checked: boolean;
  onToggle: () => void;
  onSpeakerClick: () => void;
  text: Omit<SegmentTextProps, 'index' | 'text' | 'editable'>;
  showSplit: boolean;
  splitting: boolean;
  onSplitPassage: () => void;
}

export function SegmentRow({
  row,
  editing,
  selectionMode,
  checked,
  onToggle,
  onSpeakerClick,
  text,
  showSplit,
  splitting,
  onSplitPassage,
}: SegmentRowProps) {
  const interactive = editing && !selectionMode;
  return (
    <li
      data-testid="transcript-segment"
      data-segment-index={row.index}
      className={`flex gap-3 rounded-xl px-3 py-3 ${checked ? 'bg-[#EAF3FF]' : ''}`}
    >
      {selectionMode && (
        <input
          type="checkbox"
          aria-label={`Select segment ${row.index + 1}`}
          checked={checked}
          onChange={onToggle}
          className="mt-1 h-4 w-4 shrink-0"
        />
      )}
      <div className="min-w-0 flex-1">
        <div className="mb-1 flex items-center gap-2 text-[13px]">
          {interactive ? (
            <button
              type="button"
              onClick={onSpeakerClick}
              className="flex items-center gap-1 rounded-md px-1 -mx-1 font-semibold text-[#111111] hover:bg-[#F2F2F7]"
            >
              <UserRound className="h-3.5 w-3.5" aria-hidden="true" />
              <span data-testid="segment-speaker">{row.speakerName}</span>
              <ChevronDown className="h-3.5 w-3.5" aria-hidden="true" />
            </button>
          ) : (
            row.speakerName && (
              <span data-testid="segment-speaker" className="font-semibold text-[#111111]">
                {row.speakerName}
              </span>
            )
          )}
          {row.time && <span className="text-[#8E8E93]">• {row.time}</span>}
          {showSplit && (
            <button
              type="button"
              // Pressing the button must not drop the text selection it acts on.
              onMouseDown={(event) => event.preventDefault()}
              onClick={onSplitPassage}
              disabled={splitting}
              className="ml-auto rounded-md bg-[#111111] px-2 py-0.5 text-[12px] text-white disabled:opacity-50"
            >
              {splitting ? 'Splitting...' : 'Split segment'}
            </button>
          )}
        </div>
        <SegmentText
          // A new text (saved, split, put back) draws the field afresh.
          key={row.text}
          index={row.index}
          text={row.text}
          editable={interactive}
          {...text}
        />
      </div>
    </li>
  );
}
