// What one opening of the sync sheet does by itself: scan once when it opens (and when
// the drive changes), select what it found, and go away when the drive does.
import { useEffect, useRef, type Dispatch, type SetStateAction } from 'react';
import { toastError, toastSuccess } from '../../../lib/toast';
import { isDesktop } from '../../../platform/host';
import type { DeviceFile } from '../model/types';
import { errorText } from '../service/sync-messages';
import { useDeviceSync } from './useDeviceSync';

export const ALL_SYNCED = 'All recordings already synced.';

export const pathsOf = (files: DeviceFile[]) => new Set(files.map((file) => file.devicePath));

export function useSheetOpening(
  isOpen: boolean,
  onClose: () => void,
  setSelection: Dispatch<SetStateAction<Set<string>>>,
) {
  const sync = useDeviceSync();
  const {
    selectedRoot,
    isConnected,
    isDetecting,
    refreshDrives,
    clearLastSyncResult,
    clearDeviceFiles,
    scanUnsyncedFiles,
  } = sync;
  const scanned = useRef(false);
  const wasConnected = useRef(false);
  // The effect below runs on opening and on a new root, not on every new list.
  const files = useRef(sync.deviceFiles);
  useEffect(() => {
    files.current = sync.deviceFiles;
  });

  useEffect(() => {
    if (!isOpen) {
      scanned.current = false;
      wasConnected.current = false;
      clearDeviceFiles();
      return;
    }
    setSelection(new Set());
    clearLastSyncResult();
    refreshDrives({ silent: true }).catch(() => undefined);
    if (selectedRoot && !scanned.current && files.current.length === 0) {
      scanned.current = true;
      scanUnsyncedFiles()
        .then((found) => {
          setSelection(pathsOf(found));
          if (found.length === 0) toastSuccess(ALL_SYNCED);
        })
        .catch((cause: unknown) => {
          console.error('[TolvekDriveSyncSheet] Scan failed:', cause);
          toastError(errorText(cause, 'Failed to load files from the drive.'));
        });
    } else if (files.current.length > 0) {
      setSelection(pathsOf(files.current));
    }
  }, [
    isOpen,
    selectedRoot,
    refreshDrives,
    clearLastSyncResult,
    clearDeviceFiles,
    scanUnsyncedFiles,
    setSelection,
  ]);

  useEffect(() => {
    if (!isOpen) return;
    if (isConnected) {
      wasConnected.current = true;
    } else if (wasConnected.current && !isDetecting && isDesktop()) {
      toastError('Tolvek drive disconnected.');
      onClose();
    }
  }, [isOpen, isConnected, isDetecting, onClose]);
}
