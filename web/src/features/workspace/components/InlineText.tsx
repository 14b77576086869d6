// Text edited where it stands: a click turns it into a field, leaving the field hands the
// typed text to `onCommit`. Enter ends a single-line field; Escape ends any.
import { useEffect, useRef, useState } from 'react';

export function InlineText({
  value,
  placeholder,
  emptyText = placeholder,
  label,
  multiline = false,
  className = '',
  onCommit,
}: {
  value: string;
  placeholder: string;
  /** Shown in place of an empty value when not editing. */
  emptyText?: string;
  label: string;
  multiline?: boolean;
  className?: string;
  onCommit: (text: string) => void;
}) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(value);
  const field = useRef<HTMLInputElement & HTMLTextAreaElement>(null);

  useEffect(() => {
    if (editing) field.current?.focus();
  }, [editing]);

  if (!editing) {
    return (
      <button
        type="button"
        aria-label={`Edit ${label.toLowerCase()}`}
        onClick={() => {
          setDraft(value);
          setEditing(true);
        }}
        className={`block w-full cursor-text rounded-md text-left hover:bg-[#F7F7F7] ${className} ${
          value ? '' : 'text-[#A3A3A3]'
        }`}
      >
        {value || emptyText}
      </button>
    );
  }

  const finish = () => {
    setEditing(false);
    onCommit(draft);
  };
  const common = {
    ref: field,
    'aria-label': label,
    value: draft,
    placeholder,
    onChange: (event: { target: { value: string } }) => setDraft(event.target.value),
    onBlur: finish,
    className: `block w-full rounded-md bg-[#F7F7F7] outline-none ${className}`,
  };
  return multiline ? (
    <textarea
      {...common}
      rows={Math.max(2, draft.split('\n').length)}
      onKeyDown={(event) => {
        if (event.key === 'Escape') field.current?.blur();
      }}
    />
  ) : (
    <input
      {...common}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === 'Escape') field.current?.blur();
      }}
    />
  );
}
