// Merging speakers that are the same person: pick them, then pick whose name stays.
import { ArrowLeft, Check, ChevronDown } from 'lucide-react';
import { useMemo, useRef, useState } from 'react';
import { paletteColor } from '../../lib/speakers/palette';
import { useDismiss } from '../useDismiss';
import {
  mergeCandidateName,
  preselectFinalSpeaker,
  sortMergeCandidates,
  type MergeCandidate,
} from './merge-order';
import { SpeakerDialogFrame, dialogPrimaryButton } from './SpeakerDialogFrame';

export interface MergeSpeakersDialogProps {
  open: boolean;
  speakers: MergeCandidate[];
  initialTargetId?: string | null;
  merging: boolean;
  onConfirm: (targetId: string, sourceIds: string[]) => void;
  onCancel: () => void;
}

export function MergeSpeakersDialog(props: MergeSpeakersDialogProps) {
  if (!props.open) return null;
  return <MergeSpeakersCard {...props} />;
}

function MergeSpeakersCard({
  speakers,
  initialTargetId,
  merging,
  onConfirm,
  onCancel,
}: MergeSpeakersDialogProps) {
  const [step, setStep] = useState<'selectSpeakers' | 'chooseFinalName'>('selectSpeakers');
  const [selected, setSelected] = useState<Set<string>>(
    () => new Set(initialTargetId ? [initialTargetId] : []),
  );
  const [finalId, setFinalId] = useState<string | null>(null);
  const [dropdownOpen, setDropdownOpen] = useState(false);
  const sorted = useMemo(() => sortMergeCandidates(speakers), [speakers]);
  const dropdown = useRef<HTMLDivElement>(null);
  useDismiss(dropdown, () => setDropdownOpen(false), dropdownOpen);

  const toggle = (speakerId: string) =>
    setSelected((current) => {
      const next = new Set(current);
      if (next.has(speakerId)) next.delete(speakerId);
      else next.add(speakerId);
      return next;
    });
  const finalSpeaker = sorted.find((speaker) => speaker.speakerId === finalId);
  const others = [...selected].filter((id) => id !== finalId);

  if (step === 'selectSpeakers') {
    return (
      <SpeakerDialogFrame title="Merge Speaker" onClose={onCancel} locked={merging}>
        <p className="mb-3 text-[13px] text-[#3C3C43]">Choose speakers that are the same person</p>
        <ul className="max-h-[55vh] space-y-1 overflow-y-auto">
          {sorted.map((speaker, position) => {
            const isSelected = selected.has(speaker.speakerId);
            return (
              <li key={speaker.speakerId}>
                <button
                  type="button"
                  role="checkbox"
                  aria-checked={isSelected}
                  onClick={() => toggle(speaker.speakerId)}
                  className="flex w-full items-center gap-3 rounded-xl bg-white px-3 py-2.5 text-left"
                >
                  <span
                    className={`flex h-5 w-5 items-center justify-center rounded-full border ${
                      isSelected ? 'border-[#007AFF] bg-[#007AFF] text-white' : 'border-[#C7C7CC]'
                    }`}
                  >
                    {isSelected && <Check className="h-3 w-3" />}
                  </span>
                  <span
                    style={{ color: paletteColor(position) }}
                    className={`text-[14px] ${isSelected ? 'font-semibold' : ''}`}
                  >
                    {mergeCandidateName(speaker)}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
        <button
          type="button"
          disabled={selected.size < 2}
          onClick={() => {
            setFinalId(preselectFinalSpeaker(speakers, selected));
            setStep('chooseFinalName');
          }}
          className={`mt-5 ${dialogPrimaryButton}`}
        >
          Next
        </button>
      </SpeakerDialogFrame>
    );
  }

  return (
    <SpeakerDialogFrame
      title="Merge Speaker"
      onClose={onCancel}
      locked={merging}
      leading={
        <button
          type="button"
          aria-label="Back"
          onClick={() => {
            setDropdownOpen(false);
            setStep('selectSpeakers');
          }}
          className="flex h-8 w-8 items-center justify-center rounded-full bg-white hover:bg-[#E5E5EA]"
        >
          <ArrowLeft className="h-4 w-4" />
        </button>
      }
      trailing={
        <button
          type="button"
          aria-label="Close"
          onClick={onCancel}
          className="ml-auto flex h-8 w-8 items-center justify-center rounded-full bg-white text-[14px] hover:bg-[#E5E5EA]"
        >
          ✕
        </button>
      }
    >
      <p className="mb-3 text-[13px] text-[#3C3C43]">Choose the final speaker name</p>
      <div className="flex items-center justify-between rounded-xl bg-white px-3 py-2.5">
        <span className="text-[14px] text-[#111111]">Final Person</span>
        <div ref={dropdown} className="relative">
          <button
            type="button"
            aria-haspopup="listbox"
            aria-expanded={dropdownOpen}
            onClick={() => setDropdownOpen((open) => !open)}
            className="flex items-center gap-1 text-[14px] font-medium text-[#007AFF]"
          >
            {finalSpeaker ? mergeCandidateName(finalSpeaker) : 'Select'}
            <ChevronDown className="h-4 w-4" />
          </button>
          {dropdownOpen && (
            <ul
              role="listbox"
              className="absolute right-0 z-10 mt-1 w-48 rounded-xl bg-white py-1 shadow-lg"
            >
              {sorted
                .filter((speaker) => selected.has(speaker.speakerId))
                .map((speaker) => (
                  <li key={speaker.speakerId}>
                    <button
                      type="button"
                      role="option"
                      aria-selected={speaker.speakerId === finalId}
                      onClick={() => {
                        setFinalId(speaker.speakerId);
                        setDropdownOpen(false);
                      }}
                      className="flex w-full items-center justify-between px-3 py-2 text-left text-[14px] hover:bg-[#F2F2F7]"
                    >
                      {mergeCandidateName(speaker)}
                      {speaker.speakerId === finalId && (
                        <Check className="h-4 w-4 text-[#007AFF]" />
                      )}
                    </button>
                  </li>
                ))}
            </ul>
          )}
        </div>
      </div>
      <button
        type="button"
        disabled={!finalSpeaker || merging}
        onClick={() => {
          if (finalId && others.length > 0) onConfirm(finalId, others);
        }}
        className={`mt-5 ${dialogPrimaryButton}`}
      >
        {merging ? 'Merging...' : 'Merge Speaker'}
      </button>
    </SpeakerDialogFrame>
  );
}
