// Keeps one bulk export at a time with its progress and result, so an export goes on when
// its dialog is closed.
import {
  createContext,
  useCallback,
  useContext,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import type { Recording } from '../../../lib/recordings/model/types';
import { fileNameOf } from '../../../lib/recordings/save-audio';
import { toastError, toastSuccess } from '../../../lib/toast';
import { pickArchivePath } from '../archive/save-archive';
import type { ExportServices } from '../builders/export-services';
import { allFailedMessage, exportedMessage } from '../model/export-messages';
import type { ExportOptions, ExportProgress } from '../model/types';

export type BulkExportStatus = 'idle' | 'exporting' | 'completed' | 'cancelled' | 'error';

export interface BulkExportCounts {
  success: number;
  failed: number;
}

interface BulkExportState {
  status: BulkExportStatus;
  progress: ExportProgress | null;
  error: string | null;
  exportingRecordingIds: ReadonlySet<string>;
  result: BulkExportCounts | null;
}

export interface BulkExportValue extends BulkExportState {
  isExporting: boolean;
  startExport: (recordings: Recording[], options: ExportOptions) => Promise<BulkExportCounts>;
  cancelExport: () => void;
  resetExport: () => void;
}

const IDLE: BulkExportState = {
  status: 'idle',
  progress: null,
  error: null,
  exportingRecordingIds: new Set(),
  result: null,
};
const NOTHING: BulkExportCounts = { success: 0, failed: 0 };

const BulkExportContext = createContext<BulkExportValue | null>(null);

export function BulkExportProvider({
  createServices,
  children,
}: {
  /** Services for one run (each run fetches its fonts once). */
  createServices: () => ExportServices;
  children: ReactNode;
}) {
  const [state, setState] = useState<BulkExportState>(IDLE);
  // Read synchronously: two clicks in one frame must not start two exports.
  const running = useRef(false);
  const cancelled = useRef(false);

  const startExport = useCallback(
    async (recordings: Recording[], options: ExportOptions): Promise<BulkExportCounts> => {
      if (running.current) {
        toastError('An export is already in progress');
        return NOTHING;
      }
      running.current = true;
      cancelled.current = false;
      const end = (
        status: BulkExportStatus,
        result: BulkExportCounts | null,
        error: string | null = null,
      ) => setState({ ...IDLE, status, result, error });
      setState({
        status: 'exporting',
        progress: { current: 0, total: recordings.length, currentRecordingTitle: '' },
        error: null,
        exportingRecordingIds: new Set(recordings.map((recording) => recording.id)),
        result: null,
      });
      try {
        // The document and archive code loads with the first export, not with the app.
        const { saveBulkArchive } = await import('../builders/save-bulk-archive');
        const outcome = await saveBulkArchive({
          recordings,
          options,
          services: createServices(),
          onProgress: (progress) => setState((current) => ({ ...current, progress })),
          isCancelled: () => cancelled.current,
          choosePath: (zipName) => pickArchivePath(zipName, 'Export recordings'),
        });
        switch (outcome.kind) {
          case 'cancelled':
            end('cancelled', NOTHING);
            toastSuccess('Export cancelled');
            return NOTHING;
          case 'dismissed':
            end('cancelled', NOTHING);
            return NOTHING;
          case 'empty': {
            const counts = { success: 0, failed: outcome.failed };
            if (outcome.success === 0 && outcome.failed > 0) {
              const message = allFailedMessage(outcome.failed);
              end('error', counts, message);
              toastError(message);
            } else {
              end('completed', counts);
            }
            return counts;
          }
          case 'saved': {
            if (outcome.path !== undefined)
              toastSuccess(`Exported: ${fileNameOf(outcome.path, outcome.zipName)}`);
            const counts = { success: outcome.success, failed: outcome.failed };
            end('completed', counts);
            toastSuccess(exportedMessage(counts.success, counts.failed));
            return counts;
          }
        }
      } catch (cause) {
        console.error('Bulk export failed:', cause);
        end('error', null, (cause instanceof Error && cause.message) || 'Export failed');
        toastError('Failed to export recordings');
        throw cause;
      } finally {
        running.current = false;
      }
    },
    [createServices],
  );

  const cancelExport = useCallback(() => {
    if (running.current) cancelled.current = true;
  }, []);
  const resetExport = useCallback(() => {
    if (!running.current) setState(IDLE);
  }, []);

  const value = useMemo<BulkExportValue>(
    () => ({
      ...state,
      isExporting: state.status === 'exporting',
      startExport,
      cancelExport,
      resetExport,
    }),
    [state, startExport, cancelExport, resetExport],
  );
  return <BulkExportContext.Provider value={value}>{children}</BulkExportContext.Provider>;
}

export function useBulkExport(): BulkExportValue {
  const value = useContext(BulkExportContext);
  if (!value) throw new Error('useBulkExport must be used within BulkExportProvider');
  return value;
}
