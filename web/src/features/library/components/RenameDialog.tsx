// "Edit Summary Title": a new title for one recording from the library.
import { TitleDialog } from '../../../components/TitleDialog';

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
  return (
    <TitleDialog
      heading="Edit Summary Title"
      inputLabel="Title"
      placeholder={currentTitle || 'Untitled Recording'}
      currentTitle={currentTitle}
      onSave={onSave}
      onClose={onClose}
    />
  );
}
