// Files dropped anywhere on the library: on the desktop window (the host reports their
// paths) or on the page in a browser. Checked files go to the upload provider. While the
// import dialog is open it takes drops itself, and this stands aside.
import { useState } from 'react';
import { useAuth } from '../../../lib/auth/useAuth';
import { toastError } from '../../../lib/toast';
import { importFileFromBlob, importFilesFromPaths, type ImportFile } from '../import/import-file';
import { logRefused, toastFormatNotAllowed } from '../import/refused-toast';
import { validateAudioFiles } from '../import/validate-audio-file';
import { useHostFileDrop } from './useHostFileDrop';
import { usePageFileDrop } from './usePageFileDrop';
import { useUpload } from './useUpload';

// GTK can report one drop twice; the second within this window is the same drop.
const SAME_DROP_MS = 100;

declare global {
  interface Window {
    __tolvek_drop_time__?: number;
  }
}

/**
 * Whether files are dragged over the window. Imported files raise "upload-complete", which
 * refreshes the library; `onImported` runs then too.
 */
export function useFileDropImport(
  enabled: boolean,
  onImported?: () => void,
): { isDragging: boolean } {
  const { user } = useAuth();
  const { startMultiUpload, startMultiUploadWithFiles } = useUpload();
  const [hostDragging, setHostDragging] = useState(false);

  const importDropped = async (files: ImportFile[]) => {
    const { validFiles, invalidFiles } = await validateAudioFiles(files);
    if (invalidFiles.length > 0) {
      logRefused(invalidFiles);
      toastFormatNotAllowed(() => void startMultiUpload(onImported));
    }
    if (validFiles.length > 0) await startMultiUploadWithFiles(validFiles, onImported);
  };
  const guarded = (work: () => Promise<void>) =>
    void work().catch((cause: unknown) => {
      console.error('[MainAppPage] Failed to process dropped files:', cause);
      toastError('Failed to process dropped files');
    });

  useHostFileDrop(enabled, {
    onDragChange: setHostDragging,
    onDrop: (paths) => {
      const now = Date.now();
      const last = window.__tolvek_drop_time__;
      if (last !== undefined && now - last < SAME_DROP_MS) return;
      window.__tolvek_drop_time__ = now;
      if (!user || paths.length === 0) return;
      guarded(async () => {
        const files = await importFilesFromPaths(paths);
        if (files.length === 0) {
          toastError('Could not read the dropped files');
          return;
        }
        await importDropped(files);
      });
    },
  });
  const page = usePageFileDrop(enabled, (files) =>
    guarded(() => importDropped(files.map(importFileFromBlob))),
  );

  return { isDragging: (enabled && hostDragging) || page.isDragging };
}
