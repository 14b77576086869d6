// The list of the device's recordings the service does not have yet: pick some or all
// and send them, or delete one from the device. The state lives in the provider, so a
// sync goes on after the sheet is closed.
import { FolderX, HardDrive, Loader2, RefreshCw, X } from 'lucide-react';
import { useCallback, useRef, useState } from 'react';
import { toastError, toastSuccess } from '../../../lib/toast';
import { systemConfirm } from '../../../platform/system-dialogs';
import { isDesktop } from '../../../platform/host';
import { formatFileSize } from '../format/format-file-size';
import { useDeviceSync } from '../hooks/useDeviceSync';
import { ALL_SYNCED, pathsOf, useSheetOpening } from '../hooks/useSheetOpening';
import type { DeviceFile } from '../model/types';
import { errorText } from '../service/sync-messages';
import { DeviceFileRow } from './DeviceFileRow';
import { SyncProgressBox } from './SyncProgressBox';
import { useDialogFocus } from '../../../components/useDialogFocus';

const iconButton =
  'rounded-lg p-2 text-[#5C5C5C] hover:bg-[#F0F0F0] disabled:cursor-not-allowed disabled:opacity-40';

export function deleteQuestion(file: DeviceFile): string {
  return `Delete "${file.filename}" from the device? This cannot be undone.`;
}

export function TolvekDriveSyncSheet({
  isOpen,
  onClose,
  onSyncComplete,
}: {
  isOpen: boolean;
  onClose: () => void;
  onSyncComplete?: () => void;
}) {
  const sync = useDeviceSync();
  const [selection, setSelection] = useState<Set<string>>(() => new Set());
  const [deleting, setDeleting] = useState<string | null>(null);
  useSheetOpening(isOpen, onClose, setSelection);

  const { deviceFiles, isSyncing, progress, isConnected } = sync;
  const scanning = sync.isLoadingFiles;
  const busy = isSyncing || scanning;
  const selectedFiles = deviceFiles.filter((file) => selection.has(file.devicePath));
  const selectedBytes = selectedFiles.reduce((sum, file) => sum + file.size, 0);
  const allSelected = deviceFiles.length > 0 && selectedFiles.length === deviceFiles.length;

  const close = useCallback(() => {
    if (!sync.isLoadingFiles) onClose();
  }, [sync.isLoadingFiles, onClose]);

  const card = useRef<HTMLElement>(null);
  useDialogFocus(card, close, isOpen);

  if (!isOpen) return null;

  const rescan = async () => {
    try {
      const found = await sync.scanUnsyncedFiles();
      setSelection(pathsOf(found));
      if (found.length === 0) toastSuccess(ALL_SYNCED);
    } catch (cause) {
      toastError(errorText(cause, 'Scan failed'));
    }
  };

  const toggle = (file: DeviceFile) =>
    setSelection((current) => {
      const next = new Set(current);
      if (!next.delete(file.devicePath)) next.add(file.devicePath);
      return next;
    });

  const remove = async (file: DeviceFile) => {
    if (!(await systemConfirm(deleteQuestion(file)))) return;
    setDeleting(file.devicePath);
    try {
      await sync.deleteDeviceFile(file);
      setSelection((current) => {
        const next = new Set(current);
        next.delete(file.devicePath);
        return next;
      });
      toastSuccess('File deleted');
    } catch (cause) {
      toastError(errorText(cause, 'Failed to delete file'));
    } finally {
      setDeleting(null);
    }
  };

  const syncSelected = async () => {
    try {
      const result = await sync.syncSelectedFiles(selectedFiles);
      if (result.errorCount === 0) toastSuccess(result.message);
      else toastError(result.message);
      onSyncComplete?.();
    } catch (cause) {
      toastError(errorText(cause, 'Sync failed.'));
    }
  };

  const chooseFolder = async () => {
    try {
      await sync.requestDirectoryAccess();
    } catch (cause) {
      if (cause instanceof Error && cause.message) toastError(cause.message);
    }
  };

  const disconnectFolder = async () => {
    await sync.clearStoredDirectory();
    toastSuccess('Folder disconnected');
    onClose();
  };

  return (
    <div className="fixed inset-0 z-[60] flex items-center justify-center">
      <button
        type="button"
        aria-label="Close Tolvek Drive sync"
        className="absolute inset-0 h-full w-full cursor-default bg-black/30"
        onClick={close}
      />
      <section
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label="Select files to import"
        className="relative flex max-h-[80vh] w-[560px] outline-none max-w-[calc(100vw-2rem)] flex-col gap-4 rounded-2xl bg-white p-6 shadow-[0_20px_60px_rgba(0,0,0,0.2)]"
      >
        <header className="flex items-start gap-3">
          <div className="min-w-0 flex-1">
            <h2 className="text-[17px] font-semibold text-[#111111]">Select files to import</h2>
            <p className="text-[13px] text-[#8A8A8A]">
              {`${selectedFiles.length} of ${deviceFiles.length} files • ${formatFileSize(selectedBytes)}`}
            </p>
          </div>
          {deviceFiles.length > 0 && (
            <>
              <button
                type="button"
                disabled={busy}
                onClick={() => setSelection(allSelected ? new Set() : pathsOf(deviceFiles))}
                className="rounded-lg px-3 py-2 text-[13px] font-medium text-[#111111] hover:bg-[#F0F0F0] disabled:opacity-40"
              >
                {allSelected ? 'Deselect All' : 'Select All'}
              </button>
              <button
                type="button"
                title="Rescan files"
                aria-label="Rescan files"
                disabled={busy}
                onClick={() => void rescan()}
                className={iconButton}
              >
                <RefreshCw size={16} className={scanning ? 'animate-spin' : undefined} />
              </button>
            </>
          )}
          <button
            type="button"
            title={isSyncing ? 'Close (sync will continue in background)' : 'Close'}
            aria-label={isSyncing ? 'Close (sync will continue in background)' : 'Close'}
            disabled={scanning}
            onClick={close}
            className={iconButton}
          >
            <X size={16} />
          </button>
        </header>

        {isSyncing && progress?.total !== undefined && <SyncProgressBox progress={progress} />}

        {!isDesktop() && isConnected && (
          <div className="flex items-center gap-3 rounded-xl bg-[#F7F7F7] px-4 py-2">
            <HardDrive size={16} className="text-[#5C5C5C]" />
            <span className="flex-1 text-[13px] font-medium text-[#111111]">
              Tolvek Device Connected
            </span>
            <button
              type="button"
              title="Disconnect folder"
              aria-label="Disconnect folder"
              disabled={busy}
              onClick={() => void disconnectFolder()}
              className={iconButton}
            >
              <FolderX size={16} />
            </button>
          </div>
        )}

        <div className="min-h-[160px] flex-1 overflow-y-auto">
          {scanning ? (
            <div className="flex flex-col items-center gap-2 py-10 text-center">
              <Loader2 size={24} className="animate-spin text-[#8A8A8A]" />
              <p className="text-[14px] font-medium text-[#111111]">Scanning for recordings...</p>
              <p className="text-[12px] text-[#8A8A8A]">Checking which files need to be synced</p>
            </div>
          ) : deviceFiles.length === 0 ? (
            !isDesktop() && !isConnected ? (
              <div className="flex flex-col items-center gap-2 py-10 text-center">
                <p className="text-[14px] font-medium text-[#111111]">
                  No Tolvek drive folder selected
                </p>
                <p className="text-[12px] text-[#8A8A8A]">
                  Select your Tolvek drive folder to start syncing
                </p>
                <button
                  type="button"
                  onClick={() => void chooseFolder()}
                  className="mt-2 rounded-full bg-[#111111] px-4 py-2 text-[13px] font-medium text-white"
                >
                  Select Folder
                </button>
              </div>
            ) : (
              <div className="flex flex-col items-center gap-2 py-10 text-center">
                <p className="text-[14px] font-medium text-[#111111]">All recordings synced</p>
                <p className="text-[12px] text-[#8A8A8A]">No new recordings to import</p>
              </div>
            )
          ) : (
            <ul role="listbox" aria-multiselectable="true" className="flex flex-col gap-2">
              {deviceFiles.map((file) => (
                <DeviceFileRow
                  key={file.devicePath}
                  file={file}
                  selected={selection.has(file.devicePath)}
                  deleting={deleting === file.devicePath}
                  deleteDisabled={isSyncing || deleting === file.devicePath}
                  onToggle={() => toggle(file)}
                  onDelete={() => void remove(file)}
                />
              ))}
            </ul>
          )}
        </div>

        <footer className="flex justify-end gap-2">
          <button
            type="button"
            disabled={busy}
            onClick={close}
            className="rounded-full bg-[#F0F0F0] px-4 py-2 text-[13px] font-medium text-[#111111] disabled:opacity-40"
          >
            Cancel
          </button>
          <button
            type="button"
            disabled={selectedFiles.length === 0 || busy}
            onClick={() => void syncSelected()}
            className="flex items-center gap-2 rounded-full bg-[#111111] px-4 py-2 text-[13px] font-medium text-white disabled:opacity-40"
          >
            {isSyncing && <Loader2 size={14} className="animate-spin" />}
            {isSyncing ? 'Syncing…' : 'Done Selection'}
          </button>
        </footer>
      </section>
    </div>
  );
}
