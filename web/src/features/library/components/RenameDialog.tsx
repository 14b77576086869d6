// "Edit Summary Title": a new title for one recording.
import { useState } from 'react';
import { Modal, primaryButton, secondaryButton } from './Modal';

export function RenameDialog({
  currentTitle,
  onSave,
  onClose,
}: {
  currentTitle: string;
  /** Resolves when saved; rejects with the text to show. */
  onSave: (title: string) => Promise<void>;
  onClose: () => void;
}) {
  const [value, setValue] = useState(currentTitle);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const trimmed = value.trim();
  const unchanged = trimmed === currentTitle.trim();
  const canSave = !saving && trimmed !== '' && !unchanged;

  const save = async () => {
    if (trimmed === '') return setError('Title is required.');
    if (unchanged) return setError('Please choose a different title.');
    setSaving(true);
    try {
      await onSave(trimmed);
    } catch (cause) {
      setError(cause instanceof Error ? cause.message : String(cause));
      setSaving(false);
    }
  };

  return (
    <Modal title="Edit Summary Title" onClose={onClose} locked={saving}>
      <input
        autoFocus
        aria-label="Title"
        value={value}
        placeholder={currentTitle || 'Untitled Recording'}
        onChange={(event) => {
          setValue(event.target.value);
          setError(null);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && canSave) void save();
        }}
        className="mt-4 w-full rounded-lg border border-[#E5E5E5] px-3 py-2 text-[14px] outline-none focus:border-[#111111]"
      />
      {error && <p className="mt-2 text-[12px] text-[#DC2626]">{error}</p>}
      <div className="mt-6 flex justify-end gap-2">
        <button type="button" className={secondaryButton} disabled={saving} onClick={onClose}>
          Cancel
        </button>
        <button
          type="button"
          className={primaryButton}
          disabled={!canSave}
          onClick={() => void save()}
        >
          {saving ? 'Saving…' : 'Save'}
        </button>
      </div>
    </Modal>
  );
}
