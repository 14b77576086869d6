// The modal card the three Summary pickers share: title, close button, search field and
// the list, at most 80 % of the window high. The page body does not scroll meanwhile.
import { Check, X } from 'lucide-react';
import { useEffect, useId, useRef, type ReactNode } from 'react';
import { Spinner } from '../../../components/settings/Dialog';
import { useDialogFocus } from '../../../components/useDialogFocus';

export function useBodyScrollLock(): void {
  useEffect(() => {
    const previous = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = previous;
    };
  }, []);
}

export function PickerShell({
  title,
  search,
  onSearch,
  onClose,
  isLoading,
  children,
}: {
  title: string;
  search: string;
  onSearch: (text: string) => void;
  onClose: () => void;
  isLoading?: boolean;
  children: ReactNode;
}) {
  useBodyScrollLock();
  const titleId = useId();
  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose);
  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        className="flex max-h-[80vh] w-full max-w-md outline-none flex-col rounded-2xl bg-white shadow-xl"
      >
        <div className="flex items-center justify-between px-5 pt-5">
          <h2 id={titleId} className="text-lg font-semibold text-gray-900">
            {title}
          </h2>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="rounded p-1 text-gray-500 hover:bg-gray-100"
          >
            <X className="h-4 w-4" />
          </button>
        </div>
        <input
          type="search"
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          placeholder="Search..."
          className="mx-5 mt-3 rounded-lg border border-gray-200 px-3 py-2 text-sm outline-none focus:border-gray-400"
        />
        <div className="mt-2 min-h-0 flex-1 overflow-y-auto px-2 pb-3">
          {isLoading ? (
            <div className="flex justify-center py-8">
              <Spinner className="h-5 w-5 text-gray-400" />
            </div>
          ) : (
            children
          )}
        </div>
      </div>
    </div>
  );
}

export function EmptyList({ text }: { text: string }) {
  return <p className="px-3 py-6 text-center text-sm text-gray-500">{text}</p>;
}

export function SelectedMark() {
  return <Check aria-label="Selected" className="h-4 w-4 shrink-0 text-green-600" />;
}

/** Options whose fields, lower-cased, contain the typed text; all of them for blank text. */
export function matching<T>(options: T[], search: string, fields: (option: T) => string[]): T[] {
  const text = search.trim().toLowerCase();
  if (!text) return options;
  return options.filter((option) =>
    fields(option).some((field) => field.toLowerCase().includes(text)),
  );
}
