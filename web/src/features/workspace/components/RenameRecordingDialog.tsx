// "Rename recording": a new title for the recording open in the workspace.
import { TitleDialog } from '../../../components/TitleDialog';

export function RenameRecordingDialog({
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
      heading="Rename recording"
      description={
        <p className="mt-1 text-[13px] text-[#6B6B6B]">
          Choose a descriptive name so it&apos;s easier to find later.
        </p>
      }
      inputLabel="Recording title"
      placeholder="Untitled Recording"
      currentTitle={currentTitle}
      onSave={onSave}
      onClose={onClose}
    />
  );
}
