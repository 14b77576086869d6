// The Home tab with the dialogs and panels that live around the library, file drops for
// import anywhere on it, and the device sync's entry points.
import { useEffect, useState } from 'react';
import { SyncProgressChip } from '../../features/device-sync/components/SyncProgressChip';
import {
  useDeviceConnectionState,
  useSyncProgress,
} from '../../features/device-sync/hooks/useDeviceSync';
import { FileDropOverlay } from '../../features/uploads/components/FileDropOverlay';
import { ImportRecordingDialog } from '../../features/uploads/components/ImportRecordingDialog';
import { useFileDropImport } from '../../features/uploads/hooks/useFileDropImport';
import { InPageEvents, onInPage } from '../../lib/in-page-events';
import { isDesktop } from '../../platform/host';
import { LibraryHome } from './LibraryHome';
import { DeviceSyncSheetSeam, MindMapRendererSeam, SyncOnboardingSeam } from './seams';

export function LibraryHomePage() {
  const [importOpen, setImportOpen] = useState(false);
  const [syncSheetOpen, setSyncSheetOpen] = useState(false);
  const [onboardingOpen, setOnboardingOpen] = useState(false);
  const connection = useDeviceConnectionState();
  const syncProgress = useSyncProgress();
  const { isDragging } = useFileDropImport(!importOpen);

  useEffect(
    () =>
      onInPage(InPageEvents.OPEN_TOLVEK_SYNC, () => {
        if (connection === 'connected') setSyncSheetOpen(true);
        else setOnboardingOpen(true);
      }),
    [connection],
  );
  // The sheet shows the drive's files: it goes when the drive does.
  const [seenConnection, setSeenConnection] = useState(connection);
  if (connection !== seenConnection) {
    setSeenConnection(connection);
    if (syncSheetOpen && isDesktop() && connection === 'disconnected') {
      console.log('[MainAppPage] Drive disconnected, closing sync sheet');
      setSyncSheetOpen(false);
    }
  }

  return (
    <>
      <LibraryHome onImport={() => setImportOpen(true)} />
      <ImportRecordingDialog open={importOpen} onClose={() => setImportOpen(false)} />
      <FileDropOverlay visible={isDragging} />
      <DeviceSyncSheetSeam open={syncSheetOpen} onClose={() => setSyncSheetOpen(false)} />
      <SyncOnboardingSeam
        open={onboardingOpen}
        onClose={() => setOnboardingOpen(false)}
        onComplete={() => {
          setOnboardingOpen(false);
          setSyncSheetOpen(true);
        }}
      />
      {syncProgress && <SyncProgressChip progress={syncProgress} />}
      <MindMapRendererSeam />
    </>
  );
}
