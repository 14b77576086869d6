// Naming a speaker: the name field, names the service heard in the conversation and, for
// a speaker known from several recordings, whether the name changes here or everywhere.
import { useState } from 'react';
import type { RenameScope } from '../../lib/speakers/api/rename-speaker';
import { ChoiceList, type Choice } from './ChoiceList';
import { canConfirmRename } from './rename-rule';
import { SpeakerDialogFrame, dialogPrimaryButton } from './SpeakerDialogFrame';

export interface SuggestedName {
  name: string;
  speakerLabel: string;
}

export interface RenameSpeakerDialogProps {
  open: boolean;
  title: string;
  confirmLabel: string;
  initialName?: string;
  error?: string | null;
  saving: boolean;
  suggestions?: SuggestedName[];
  speakerLabel?: string;
  showScopeOptions?: boolean;
  onConfirm: (name: string, scope?: RenameScope) => void;
  onCancel: () => void;
}

const SCOPES: Choice<RenameScope>[] = [
  {
    id: 'recording',
    title: 'Edit In This Summary',
    text: 'Update the speaker name only in this summary',
  },
  {
    id: 'global',
    title: 'Edit In All Summaries',
    text: 'Update the speaker name across all summaries',
  },
];

export function RenameSpeakerDialog(props: RenameSpeakerDialogProps) {
  if (!props.open) return null;
  // Drawn afresh at each opening, with the initial name and the scope "recording".
  return <RenameSpeakerCard {...props} />;
}

function RenameSpeakerCard({
  title,
  confirmLabel,
  initialName = '',
  error,
  saving,
  suggestions = [],
  speakerLabel,
  showScopeOptions = false,
  onConfirm,
  onCancel,
}: RenameSpeakerDialogProps) {
  const [name, setName] = useState(initialName);
  const [scope, setScope] = useState<RenameScope>('recording');
  const enabled = canConfirmRename(name, initialName, saving);
  const confirm = () => {
    if (enabled) onConfirm(name.trim(), showScopeOptions ? scope : undefined);
  };
  const offered = suggestions.filter(
    (suggestion) => !speakerLabel || suggestion.speakerLabel === speakerLabel,
  );
  return (
    <SpeakerDialogFrame title={title} onClose={onCancel} locked={saving}>
      <label className="mb-1.5 block text-[13px] font-medium text-[#3C3C43]" htmlFor="speaker-name">
        Speaker Name
      </label>
      <input
        id="speaker-name"
        autoFocus
        value={name}
        placeholder="For e.g John"
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            confirm();
          }
        }}
        className="w-full rounded-xl border border-[#E5E5EA] bg-white px-3 py-2.5 text-[14px] outline-none focus:border-[#007AFF]"
      />
      {error && <p className="mt-2 text-[13px] text-[#EB4442]">{error}</p>}
      {offered.length > 0 && (
        <div className="mt-4">
          <p className="mb-2 text-[12px] font-medium uppercase tracking-wide text-[#8E8E93]">
            AI suggestions
          </p>
          <div className="flex flex-wrap gap-2">
            {offered.map((suggestion) => (
              <button
                key={`${suggestion.speakerLabel}-${suggestion.name}`}
                type="button"
                onClick={() => setName(suggestion.name)}
                className="rounded-full bg-white px-3 py-1 text-[13px] text-[#111111] hover:bg-[#E5E5EA]"
              >
                {suggestion.name}
              </button>
            ))}
          </div>
        </div>
      )}
      {showScopeOptions && (
        <div className="mt-4">
          <ChoiceList choices={SCOPES} chosen={scope} onChoose={setScope} />
        </div>
      )}
      <button
        type="button"
        disabled={!enabled}
        onClick={confirm}
        className={`mt-5 ${dialogPrimaryButton}`}
      >
        {saving ? 'Saving...' : confirmLabel}
      </button>
    </SpeakerDialogFrame>
  );
}
