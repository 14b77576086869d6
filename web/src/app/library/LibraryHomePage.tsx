// The Home tab with the dialogs and panels that live around the library, file drops for
// import anywhere on it, and the device sync's entry points.
import { useQueryClient } from '@tanstack/react-query';
import { useCallback, useEffect, useState } from 'react';
import { SyncProgressChip } from '../../features/device-sync/components/SyncProgressChip';
import { TolvekDriveSyncSheet } from '../../features/device-sync/components/TolvekDriveSyncSheet';
import { WebSyncOnboarding } from '../../features/device-sync/components/WebSyncOnboarding';
import { useDeviceSync, useSyncProgress } from '../../features/device-sync/hooks/useDeviceSync';
import { FileDropOverlay } from '../../features/uploads/components/FileDropOverlay';
import { ImportRecordingDialog } from '../../features/uploads/components/ImportRecordingDialog';
import { useFileDropImport } from '../../features/uploads/hooks/useFileDropImport';
import { recordingListKey } from '../../lib/recordings/query-keys';
import { isDesktop } from '../../platform/host';
import { LibraryHome } from './LibraryHome';
import { onSyncSheetRequest } from './sync-sheet-request';

export function LibraryHomePage() {
  const [importOpen, setImportOpen] = useState(false);
  const [syncSheetOpen, setSyncSheetOpen] = useState(false);
  const [onboardingOpen, setOnboardingOpen] = useState(false);
  const { connectionState: connection, requestDirectoryAccess } = useDeviceSync();
  const syncProgress = useSyncProgress();
  const { isDragging } = useFileDropImport(!importOpen);
  const queryClient = useQueryClient();

  useEffect(
    () =>
      onSyncSheetRequest((shown) => {
        if (shown === 'connected') setSyncSheetOpen(true);
        else setOnboardingOpen(true);
      }),
    [],
  );
  // The sheet shows the drive's files: it goes when the drive does (the sheet itself
  // tells the user and closes).
  const [seenConnection, setSeenConnection] = useState(connection);
  if (connection !== seenConnection) {
    setSeenConnection(connection);
    if (syncSheetOpen && isDesktop() && connection === 'disconnected')
      console.log('[MainAppPage] Drive disconnected, closing sync sheet');
  }
  const closeSyncSheet = useCallback(() => setSyncSheetOpen(false), []);
  const closeOnboarding = useCallback(() => setOnboardingOpen(false), []);
  const completeOnboarding = useCallback(() => {
    setOnboardingOpen(false);
    requestDirectoryAccess()
      .then((root) => {
        if (root) setSyncSheetOpen(true);
      })
      .catch((cause: unknown) => console.error('Failed to request directory access:', cause));
  }, [requestDirectoryAccess]);

  return (
    <>
      <LibraryHome onImport={() => setImportOpen(true)} />
      <ImportRecordingDialog open={importOpen} onClose={() => setImportOpen(false)} />
      <FileDropOverlay visible={isDragging} />
      <TolvekDriveSyncSheet
        isOpen={syncSheetOpen}
        onClose={closeSyncSheet}
        onSyncComplete={() => void queryClient.invalidateQueries({ queryKey: recordingListKey })}
      />
      <WebSyncOnboarding
        isOpen={onboardingOpen}
        onClose={closeOnboarding}
        onComplete={completeOnboarding}
      />
      {syncProgress && <SyncProgressChip progress={syncProgress} />}
    </>
  );
}
