// The library's exports: one recording's "Export Summary" and the quick export of a
// selection, each with services of its own run. The document code loads at the first export.
import type { Recording } from '../../lib/recordings/model/types';
import { createExportServices } from './export-services';

export async function exportLibraryRecording(recording: Recording): Promise<void> {
  const { exportRecording } = await import('../../features/exports/actions/single-export');
  return exportRecording(recording, createExportServices());
}

export async function quickExportRecordings(recordings: Recording[]): Promise<void> {
  const { quickMultiExport } = await import('../../features/exports/actions/quick-export');
  return quickMultiExport(recordings, createExportServices());
}
