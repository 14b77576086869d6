// The per-recording menu and what it opens: rename, share, the single export, the audio
// download and the delete confirmation. One export and one download run at a time.
import { useState } from 'react';
import type { OrgContext } from '../../features/library/api/recording-path';
import {
  ConfirmDialog,
  DELETE_RECORDING_TEXT,
} from '../../features/library/components/ConfirmDialog';
import { RecordingMenu } from '../../features/library/components/RecordingMenu';
import { RenameDialog } from '../../features/library/components/RenameDialog';
import { useAudioDownload } from '../../features/library/hooks/useAudioDownload';
import { ShareDialog } from '../../features/share/components/ShareDialog';
import { useTitleBarDimmed } from '../../features/titlebar/hooks/useTitleBarControls';
import type { Recording } from '../../lib/recordings/model/types';
import { exportLibraryRecording } from '../exports/library-exports';
import type { useLibraryActions } from './useLibraryActions';

export interface OpenMenu {
  recording: Recording;
  x: number;
  y: number;
}

export function RecordingMenuLayer({
  menu,
  onClose,
  org,
  actions,
  refresh,
}: {
  menu: OpenMenu | null;
  onClose: () => void;
  org: OrgContext | undefined;
  actions: ReturnType<typeof useLibraryActions>;
  refresh: () => void;
}) {
  const [renaming, setRenaming] = useState<Recording | null>(null);
  const [deleting, setDeleting] = useState<Recording | null>(null);
  const [sharing, setSharing] = useState<Recording | null>(null);
  const [exportingId, setExportingId] = useState<string | null>(null);
  const audio = useAudioDownload(org);
  useTitleBarDimmed(renaming !== null || deleting !== null || sharing !== null);

  return (
    <>
      {menu && (
        <RecordingMenu
          recording={menu.recording}
          x={menu.x}
          y={menu.y}
          exporting={exportingId === menu.recording.id}
          downloading={audio.downloadingId === menu.recording.id}
          onClose={onClose}
          actions={{
            onRename: () => setRenaming(menu.recording),
            onShare: () => setSharing(menu.recording),
            onExport: () => {
              if (exportingId) return;
              setExportingId(menu.recording.id);
              void exportLibraryRecording(menu.recording).finally(() => setExportingId(null));
            },
            onDownloadAudio: () => void audio.download(menu.recording),
            onDelete: () => {
              if (actions.canDelete(menu.recording)) setDeleting(menu.recording);
            },
          }}
        />
      )}
      {renaming && (
        <RenameDialog
          key={renaming.id}
          currentTitle={renaming.title ?? ''}
          onClose={() => setRenaming(null)}
          onSave={async (title) => {
            await actions.rename(renaming, title);
            setRenaming(null);
          }}
        />
      )}
      {sharing && (
        <ShareDialog
          recordingId={sharing.id}
          recordingTitle={sharing.title || 'Untitled Recording'}
          isOpen
          onClose={() => setSharing(null)}
          onShareRevoked={refresh}
        />
      )}
      {deleting && (
        <ConfirmDialog
          title="Delete recording"
          text={DELETE_RECORDING_TEXT}
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            const target = deleting;
            setDeleting(null);
            onClose();
            void actions.deleteOne(target);
          }}
        />
      )}
    </>
  );
}
