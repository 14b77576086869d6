// What an export is made of: files for the archive, the choice of contents and formats,
// and the progress and result of a run over several recordings.

import type { ExportFile } from '../../../platform/host-commands';

export type { ExportFile };

export type ExportType = 'summary' | 'actionItems' | 'transcript' | 'mindMap' | 'audio';
export type DocumentFormat = 'pdf' | 'docx' | 'txt' | 'md';
export type MindMapFormat = 'png' | 'jpg' | 'pdf';
export type ExportFormat = DocumentFormat | MindMapFormat | 'original';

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
}

export const DEFAULT_FORMATS: Record<ExportType, ExportFormat> = {
  transcript: 'pdf',
  summary: 'pdf',
  actionItems: 'pdf',
  mindMap: 'png',
  audio: 'original',
};
