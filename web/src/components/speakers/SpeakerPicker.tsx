// Choosing a speaker for transcript segments: the recording's named speakers, speakers
// from the user's other recordings, or a new one made from the search text.
import { MoreHorizontal, Search, X } from 'lucide-react';
import { useRef, useState } from 'react';
import { paletteColor } from '../../lib/speakers/palette';
import {
  isUserAddedSpeaker,
  pickerRowName,
  type TranscriptSpeaker,
} from '../../lib/speakers/transcript-speaker';
import type { UserSpeaker } from '../../lib/speakers/user-speaker';
import { FloatingRowMenu, MenuEntry } from './FloatingRowMenu';
import { HighlightedName } from './HighlightedName';
import { pickerRows } from './picker-rows';
import { ListSpinner } from './ListSpinner';
import { SpeakerDialogFrame } from './SpeakerDialogFrame';

export interface SpeakerPickerProps {
  open: boolean;
  title: string;
  description?: string;
  speakers: TranscriptSpeaker[];
  globalSpeakers?: UserSpeaker[];
  loading: boolean;
  error?: string | null;
  onDirectAssign: (speakerId: string) => void;
  onCreateAndAssign: (name: string) => void;
  onClose: () => void;
  onRename: (speaker: TranscriptSpeaker) => void;
  onDelete: (speaker: TranscriptSpeaker) => void;
  onMerge: (speaker: TranscriptSpeaker) => void;
  onAssignGlobalSpeaker?: (speaker: UserSpeaker) => void;
}

export function SpeakerPicker(props: SpeakerPickerProps) {
  if (!props.open) return null;
  return <PickerCard {...props} />;
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`;

function PickerCard({
  title,
  description,
  speakers,
  globalSpeakers = [],
  loading,
  error,
  onDirectAssign,
  onCreateAndAssign,
  onClose,
  onRename,
  onDelete,
  onMerge,
  onAssignGlobalSpeaker,
}: SpeakerPickerProps) {
  const [search, setSearch] = useState('');
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const menuAnchor = useRef<HTMLButtonElement | null>(null);
  const { inRecording, recentlyUsed, createName } = pickerRows(speakers, globalSpeakers, search);
  const close = () => {
    setSearch('');
    setMenuFor(null);
    onClose();
  };
  const menuSpeaker = speakers.find((speaker) => speaker.speakerId === menuFor);
  const nothing = inRecording.length === 0 && recentlyUsed.length === 0 && createName === null;

  return (
    <SpeakerDialogFrame title={title} onClose={close} width="w-[440px]">
      {description && (
        <p className="-mt-2 mb-3 text-center text-[13px] text-[#8E8E93]">{description}</p>
      )}
      {error && <p className="mb-2 text-[13px] text-[#EB4442]">{error}</p>}
      <div className="mb-3 flex items-center gap-2 rounded-xl bg-white px-3 py-2">
        <Search className="h-4 w-4 text-[#8E8E93]" aria-hidden="true" />
        <input
          autoFocus
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder="Search speakers"
          aria-label="Search speakers"
          className="min-w-0 flex-1 bg-transparent text-[14px] outline-none"
        />
        {search && (
          <button type="button" aria-label="Clear search" onClick={() => setSearch('')}>
            <X className="h-4 w-4 text-[#8E8E93]" />
          </button>
        )}
      </div>
      <div className="max-h-[50vh] overflow-y-auto" data-testid="speaker-picker-list">
        {loading ? (
          <ListSpinner label="Loading speakers" />
        ) : nothing ? (
          <p className="py-6 text-center text-[13px] text-[#8E8E93]">
            {search.trim()
              ? `No match for “${search}”`
              : 'No named speakers yet. Search to create one.'}
          </p>
        ) : (
          <>
            {createName !== null && (
              <button
                type="button"
                onClick={() => onCreateAndAssign(createName)}
                className="mb-2 w-full rounded-xl bg-white px-3 py-2.5 text-left text-[14px] font-medium text-[#007AFF] hover:bg-[#E5E5EA]"
              >
                Assign as ‘{createName}’
              </button>
            )}
            {inRecording.length > 0 && (
              <section aria-label="In this recording" className="mb-3">
                <h3 className="mb-1 px-1 text-[12px] font-medium uppercase tracking-wide text-[#8E8E93]">
                  In this recording
                </h3>
                <ul className="space-y-1">
                  {inRecording.map((speaker, position) => (
                    <li
                      key={speaker.speakerId}
                      className="flex items-center gap-2 rounded-xl bg-white px-3 py-2 hover:bg-[#E5E5EA]"
                    >
                      <button
                        type="button"
                        onClick={() => onDirectAssign(speaker.speakerId)}
                        className="flex min-w-0 flex-1 items-center gap-2 text-left"
                      >
                        <span
                          className="truncate text-[14px]"
                          style={{ color: paletteColor(position) }}
                        >
                          <HighlightedName name={pickerRowName(speaker)} search={search} />
                        </span>
                        {isUserAddedSpeaker(speaker) && (
                          <span className="rounded-full bg-[#E5E5EA] px-2 py-0.5 text-[11px] text-[#3C3C43]">
                            Added
                          </span>
                        )}
                        <span className="ml-auto shrink-0 text-[12px] text-[#8E8E93]">
                          {plural(speaker.segmentCount, 'segment')}
                        </span>
                      </button>
                      <button
                        type="button"
                        onClick={() => onRename(speaker)}
                        className="rounded-lg px-2 py-1 text-[12px] text-[#007AFF] hover:bg-white"
                      >
                        Edit
                      </button>
                      <button
                        type="button"
                        aria-label={`More for ${pickerRowName(speaker)}`}
                        onClick={(event) => {
                          menuAnchor.current = event.currentTarget;
                          setMenuFor(speaker.speakerId);
                        }}
                        className="rounded-lg p-1 text-[#8E8E93] hover:bg-white"
                      >
                        <MoreHorizontal className="h-4 w-4" />
                      </button>
                    </li>
                  ))}
                </ul>
              </section>
            )}
            {recentlyUsed.length > 0 && (
              <section aria-label="Recently used">
                <h3 className="mb-1 px-1 text-[12px] font-medium uppercase tracking-wide text-[#8E8E93]">
                  Recently used
                </h3>
                <ul className="space-y-1">
                  {recentlyUsed.map((speaker) => (
                    <li key={speaker.speakerId}>
                      <button
                        type="button"
                        onClick={() => onAssignGlobalSpeaker?.(speaker)}
                        className="flex w-full items-center gap-2 rounded-xl bg-white px-3 py-2 text-left hover:bg-[#E5E5EA]"
                      >
                        <span className="truncate text-[14px] text-[#111111]">
                          <HighlightedName name={speaker.name ?? ''} search={search} />
                        </span>
                        <span className="ml-auto shrink-0 text-[12px] text-[#8E8E93]">
                          {plural(speaker.recordingIds.length, 'recording')}
                        </span>
                      </button>
                    </li>
                  ))}
                </ul>
              </section>
            )}
          </>
        )}
      </div>
      {menuSpeaker && (
        <FloatingRowMenu
          label={`Actions for ${pickerRowName(menuSpeaker)}`}
          anchor={menuAnchor}
          onClose={() => setMenuFor(null)}
        >
          <MenuEntry
            onSelect={() => {
              setMenuFor(null);
              onMerge(menuSpeaker);
            }}
          >
            Merge Speakers
          </MenuEntry>
          <MenuEntry
            danger
            onSelect={() => {
              setMenuFor(null);
              onDelete(menuSpeaker);
            }}
          >
            Delete Speaker
          </MenuEntry>
        </FloatingRowMenu>
      )}
    </SpeakerDialogFrame>
  );
}
