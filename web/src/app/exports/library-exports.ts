// The library's exports: one recording's "Export Summary" and the quick export of a
// selection, each with services of its own run.
import { exportRecording } from '../../features/exports/actions/single-export';
import { quickMultiExport } from '../../features/exports/actions/quick-export';
import type { Recording } from '../../lib/recordings/model/types';
import { createExportServices } from './export-services';

export function exportLibraryRecording(recording: Recording): Promise<void> {
  return exportRecording(recording, createExportServices());
}

export function quickExportRecordings(recordings: Recording[]): Promise<void> {
  return quickMultiExport(recordings, createExportServices());
}
