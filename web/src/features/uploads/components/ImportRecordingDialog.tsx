// The import dialog: files dropped on its area (in the page, or on the desktop window while
// it is open) or chosen with "Browse Files" are checked and handed to the upload provider.
import { FileAudio, X } from 'lucide-react';
import { useEffect, useRef, useState, type DragEvent } from 'react';
import { usePresence } from '../../../components/usePresence';
import { toastError } from '../../../lib/toast';
import { useHostFileDrop } from '../hooks/useHostFileDrop';
import { useUpload } from '../hooks/useUpload';
import { importFileFromBlob, importFilesFromPaths, type ImportFile } from '../import/import-file';
import { IMPORT_DISPLAY_LIST } from '../import/import-types';
import { selectMultipleAudioFiles } from '../import/pickers';
import { logRefused, toastFormatNotAllowed } from '../import/refused-toast';
import { validateAudioFiles } from '../import/validate-audio-file';
import { useDialogFocus } from '../../../components/useDialogFocus';

export function ImportRecordingDialog({
  open,
  onClose,
  onImported,
}: {
  open: boolean;
  onClose: () => void;
  /** Runs once the files are in the library's hands. */
  onImported?: () => void;
}) {
  const { startMultiUploadWithFiles } = useUpload();
  const { rendered, shown } = usePresence(open, 250);
  const [draggedOver, setDraggedOver] = useState(false);
  const [processing, setProcessing] = useState(false);
  const busy = useRef(false);

  const card = useRef<HTMLDivElement>(null);
  useDialogFocus(card, onClose, open);
  useEffect(() => {
    if (!open) return;
    return () => setDraggedOver(false);
  }, [open]);

  const processFiles = async (files: ImportFile[]) => {
    if (busy.current) return;
    busy.current = true;
    setProcessing(true);
    try {
      const { validFiles, invalidFiles } = await validateAudioFiles(files);
      if (invalidFiles.length > 0) {
        logRefused(invalidFiles);
        toastFormatNotAllowed();
      }
      if (validFiles.length === 0) return;
      onClose();
      await startMultiUploadWithFiles(validFiles, onImported);
    } catch (cause) {
      console.error('[ImportRecordingDialog] Failed to process files:', cause);
      toastError('Failed to process files');
    } finally {
      busy.current = false;
      setProcessing(false);
    }
  };

  useHostFileDrop(open, {
    onDragChange: setDraggedOver,
    onDrop: (paths) => {
      void (async () => {
        try {
          const files = await importFilesFromPaths(paths);
          if (files.length === 0) {
            toastError('Could not read the dropped files');
            return;
          }
          await processFiles(files);
        } catch (cause) {
          console.error('[ImportRecordingDialog] Failed to process dropped files:', cause);
          toastError('Failed to process dropped files');
        }
      })();
    },
  });

  const browse = async () => {
    try {
      const files = await selectMultipleAudioFiles();
      if (files.length > 0) await processFiles(files);
    } catch (cause) {
      console.error('[ImportRecordingDialog] Failed to process files:', cause);
      toastError('Failed to process files');
    }
  };

  const onDragOver = (event: DragEvent) => {
    event.preventDefault();
    setDraggedOver(true);
  };
  const onDragLeave = (event: DragEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDraggedOver(false);
  };
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    event.stopPropagation();
    setDraggedOver(false);
    const files = Array.from(event.dataTransfer.files).map(importFileFromBlob);
    if (files.length > 0) void processFiles(files);
  };

  if (!rendered) return null;
  return (
    <div
      className={`fixed inset-0 z-[60] flex items-center justify-center bg-black/30 transition-opacity duration-[250ms] ${
        shown ? 'opacity-100' : 'opacity-0'
      }`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={card}
        tabIndex={-1}
        role="dialog"
        aria-modal="true"
        aria-label="Import Recording"
        className="w-[480px] rounded-2xl outline-none bg-white p-6 shadow-[0_20px_60px_rgba(0,0,0,0.2)]"
      >
        <div className="flex items-center justify-between">
          <h2 className="text-[17px] font-semibold text-[#111111]">Import Recording</h2>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="rounded-md p-1 text-[#8A8A8A] hover:bg-[#F5F5F5] hover:text-[#111111]"
          >
            <X size={18} />
          </button>
        </div>
        <div
          data-testid="import-drop-area"
          onDragOver={onDragOver}
          onDragLeave={onDragLeave}
          onDrop={onDrop}
          className={`mt-5 flex flex-col items-center rounded-xl border-2 border-dashed px-6 py-8 text-center transition-colors ${
            draggedOver ? 'border-[#F59E0B] bg-[#FFFBEB]' : 'border-[#E5E5E5] bg-[#FAFAFA]'
          }`}
        >
          <FileAudio size={40} className="text-[#B0B0B0]" aria-hidden />
          <p className="mt-3 text-[15px] font-medium text-[#111111]">
            {draggedOver ? 'Drop files to upload' : 'Drag audio or video files here'}
          </p>
          <p className="mt-1 text-[12px] text-[#8A8A8A]">Supports {IMPORT_DISPLAY_LIST}</p>
          <div className="my-4 flex w-full items-center gap-3 text-[12px] text-[#B0B0B0]">
            <span className="h-px flex-1 bg-[#E5E5E5]" />
            or
            <span className="h-px flex-1 bg-[#E5E5E5]" />
          </div>
          <button
            type="button"
            disabled={processing}
            onClick={() => void browse()}
            className="rounded-lg bg-[#111111] px-4 py-2 text-[13px] font-medium text-white hover:bg-[#2A2A2A] disabled:cursor-not-allowed disabled:opacity-40"
          >
            {processing ? 'Processing...' : 'Browse Files'}
          </button>
        </div>
      </div>
    </div>
  );
}
