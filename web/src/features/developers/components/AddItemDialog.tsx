// The dialog that adds one item to a developer list: one labelled field with a hint under
// it, Cancel, and a submit button that is offered once the field has text and waits while
// the service answers.
import { Dialog, Spinner } from '../../../components/settings/Dialog';
import { buttonStyles } from './ListPlaceholder';

export function AddItemDialog({
  open,
  title,
  description,
  label,
  hint,
  placeholder,
  inputType,
  submitLabel,
  value,
  pending,
  onChange,
  onSubmit,
  onClose,
  onCancel,
}: {
  open: boolean;
  title: string;
  description: string;
  label: string;
  hint: string;
  placeholder: string;
  inputType?: 'url';
  submitLabel: string;
  value: string;
  pending: boolean;
  onChange: (value: string) => void;
  onSubmit: () => void;
  /** Escape or the backdrop: the text stays for the next time. */
  onClose: () => void;
  /** Cancel: the text goes. */
  onCancel: () => void;
}) {
  return (
    <Dialog open={open} onClose={onClose} title={title} description={description}>
      <form
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          if (value.trim() && !pending) onSubmit();
        }}
      >
        <label className="block text-sm font-medium text-gray-700">
          {label}
          <input
            autoFocus
            type={inputType}
            className={`${buttonStyles.field} mt-1`}
            value={value}
            placeholder={placeholder}
            onChange={(event) => onChange(event.target.value)}
          />
        </label>
        <p className="mt-1 text-xs text-gray-500">{hint}</p>
        <div className="mt-5 flex justify-end gap-2">
          <button type="button" className={buttonStyles.quiet} onClick={onCancel}>
            Cancel
          </button>
          <button
            type="submit"
            className={buttonStyles.primary}
            disabled={!value.trim() || pending}
          >
            {pending && <Spinner />}
            {submitLabel}
          </button>
        </div>
      </form>
    </Dialog>
  );
}
