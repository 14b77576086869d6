// The library's quick export of its selection: summary, transcript and mind map as PDFs,
// written straight to the Downloads folder in the desktop (no dialog), downloaded in a
// browser. It runs beside the bulk export, not through it.
import type { Recording } from '../../../lib/recordings/model/types';
import {
  dismissToast,
  toastError,
  toastLoading,
  toastSuccess,
  TOAST_DURATION,
} from '../../../lib/toast';
import { revealItemInDir } from '../../../platform/desktop/opener';
import { downloadDir, join } from '../../../platform/desktop/path';
import type { ExportServices } from '../builders/export-services';
import { saveBulkArchive } from '../builders/save-bulk-archive';
import { allFailedMessage, exportedMessage, includedPartsMessage } from '../model/export-messages';
import type { ExportOptions } from '../model/types';

// What is gathered, said while it runs; once written, the toast names what the archive holds.
const ASKED_FOR = 'It includes: summary, transcript, mind map';

export const QUICK_EXPORT_OPTIONS: ExportOptions = {
  types: ['summary', 'transcript', 'mindMap'],
  formats: { summary: 'pdf', transcript: 'pdf', mindMap: 'pdf', audio: 'original' },
};

export async function quickMultiExport(
  recordings: Recording[],
  services: ExportServices,
): Promise<void> {
  if (recordings.length === 0) return;
  const count = recordings.length;
  const loading = toastLoading(`Exporting ${count} Item${count === 1 ? '' : 's'}`, {
    description: ASKED_FOR,
  });
  try {
    const outcome = await saveBulkArchive({
      recordings,
      options: QUICK_EXPORT_OPTIONS,
      services,
      choosePath: async (zipName) => join(await downloadDir(), zipName),
      withoutDialog: true,
    });
    // Each outcome replaces the loading toast in place.
    if (outcome.kind === 'empty') {
      toastError(
        outcome.success === 0 && outcome.failed > 0
          ? allFailedMessage(outcome.failed)
          : 'No content to export',
        { id: loading, description: undefined },
      );
      return;
    }
    if (outcome.kind !== 'saved') {
      dismissToast(loading);
      return;
    }
    const written = outcome.path;
    toastSuccess(
      outcome.failed > 0 ? exportedMessage(outcome.success, outcome.failed) : 'Exported',
      {
        id: loading,
        description: includedPartsMessage(
          QUICK_EXPORT_OPTIONS.types,
          outcome.included,
          outcome.success,
        ),
        duration: TOAST_DURATION.LONG,
        action: written
          ? {
              label: 'Open',
              onClick: () => {
                revealItemInDir(written).catch((cause: unknown) =>
                  console.error('Failed to reveal file:', cause),
                );
              },
            }
          : undefined,
      },
    );
  } catch (cause) {
    console.error('Bulk export failed:', cause);
    toastError('Failed to export recordings', { id: loading, description: undefined });
  }
}
