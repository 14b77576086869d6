// The workspace's dialogs on the whole recording: share, rename, delete and the calendar
// event picker.
import {
  ConfirmDialog,
  DELETE_RECORDING_TEXT,
} from '../../features/library/components/ConfirmDialog';
import { ShareDialog } from '../../features/share/components/ShareDialog';
import { CalendarEventPicker } from '../../features/workspace/components/CalendarEventPicker';
import { RenameRecordingDialog } from '../../features/workspace/components/RenameRecordingDialog';
import type { RecordingEdits } from './useRecordingEdits';
import type { WorkspaceDialog } from './useWorkspaceTitleBar';

export function WorkspaceDialogs({
  recordingId,
  title,
  dialog,
  onClose,
  edits,
  onShareRevoked,
  recordingDate,
  linkedEventId,
}: {
  recordingId: string;
  title: string;
  dialog: WorkspaceDialog;
  onClose: () => void;
  edits: RecordingEdits;
  onShareRevoked: () => void;
  recordingDate: string | undefined;
  linkedEventId: string | null;
}) {
  return (
    <>
      <ShareDialog
        recordingId={recordingId}
        recordingTitle={title || 'Untitled Recording'}
        isOpen={dialog === 'share'}
        onClose={onClose}
        onShareRevoked={onShareRevoked}
      />
      {dialog === 'rename' && (
        <RenameRecordingDialog currentTitle={title} onSave={edits.rename} onClose={onClose} />
      )}
      {dialog === 'delete' && (
        <ConfirmDialog
          title="Delete recording"
          text={DELETE_RECORDING_TEXT}
          onCancel={onClose}
          onConfirm={() => {
            onClose();
            void edits.remove();
          }}
        />
      )}
      {dialog === 'calendar' && (
        <CalendarEventPicker
          recordingDate={recordingDate}
          currentEventId={linkedEventId}
          onClose={onClose}
          onAttach={(event) => {
            onClose();
            void edits
              .updateCalendarLink(event.id, { selectedEvent: event })
              .catch(() => undefined);
          }}
        />
      )}
    </>
  );
}
