// What an export is made of: files for the archive, the choice of contents and formats,
// and the progress and result of a run over several recordings.

import type { ExportFile } from '../../../platform/host-commands';

export type { ExportFile };

/** A file of an archive whose content is fetched from the service's signed address by
 * whoever writes the archive (in the desktop the host, so its bytes never enter the page). */
export interface FetchedExportFile {
  filename: string;
  url: string;
}

export type ArchiveFile = ExportFile | FetchedExportFile;

export const isFetched = (file: ArchiveFile): file is FetchedExportFile => 'url' in file;

export type ExportType = 'summary' | 'actionItems' | 'transcript' | 'mindMap' | 'audio';
export type DocumentFormat = 'pdf' | 'docx' | 'txt' | 'md';
export type MindMapFormat = 'png' | 'jpg' | 'pdf';
export type ExportFormat = DocumentFormat | MindMapFormat | 'original';

/** A file an export made, with the part of the recording it holds. */
export interface MadeFile {
  type: ExportType;
  file: ArchiveFile;
}

export interface ExportOptions {
  types: ExportType[];
  formats: Partial<Record<ExportType, ExportFormat>>;
}

export interface ExportProgress {
  current: number;
  total: number;
  currentRecordingTitle: string;
}

export interface BulkExportResult {
  zipName: string;
  entries: ExportFile[];
  success: number;
  failed: number;
  /** How many recordings gave a file of each part; a part none had is absent. */
  included: IncludedParts;
}

export type IncludedParts = Partial<Record<ExportType, number>>;

export const DEFAULT_FORMATS: Record<ExportType, ExportFormat> = {
  transcript: 'pdf',
  summary: 'pdf',
  actionItems: 'pdf',
  mindMap: 'png',
  audio: 'original',
};
