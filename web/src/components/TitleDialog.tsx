// A new title for one recording: Save is offered only for a new, non-blank title; the
// dialog stays while the save runs, shows why it failed, and closes once it is saved.
import { useState, type ReactNode } from 'react';
import { Modal, primaryButton, secondaryButton } from './Modal';
import { canSaveTitle } from './title-rule';

export function TitleDialog({
  heading,
  description,
  inputLabel,
  placeholder,
  currentTitle,
  onSave,
  onClose,
}: {
  heading: string;
  description?: ReactNode;
  inputLabel: string;
  placeholder: string;
  currentTitle: string;
  /** Resolves when saved; rejects with the text to show. */
  onSave: (title: string) => Promise<void>;
  onClose: () => void;
}) {
  const [value, setValue] = useState(currentTitle);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const enabled = !saving && canSaveTitle(value, currentTitle);

  const save = async () => {
    if (!enabled) return;
    setSaving(true);
    try {
      await onSave(value.trim());
      onClose();
    } catch (cause) {
      setError(cause instanceof Error ? cause.message : String(cause));
      setSaving(false);
    }
  };

  return (
    <Modal title={heading} onClose={onClose} locked={saving}>
      {description}
      <input
        autoFocus
        aria-label={inputLabel}
        value={value}
        placeholder={placeholder}
        onChange={(event) => {
          setValue(event.target.value);
          setError(null);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Enter') void save();
        }}
        className="mt-4 w-full rounded-lg border border-[#E5E5E5] px-3 py-2 text-[14px] outline-none focus:border-[#111111]"
      />
      {error && (
        <p role="alert" className="mt-2 text-[12px] text-[#DC2626]">
          {error}
        </p>
      )}
      <div className="mt-6 flex justify-end gap-2">
        <button type="button" className={secondaryButton} disabled={saving} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={primaryButton}
          disabled={!enabled}
          onClick={() => void save()}
        >
          {saving ? 'Saving…' : 'Save'}
        </button>
      </div>
    </Modal>
  );
}
