// What the page and the export documents' worker say to each other.
import type { DocumentRequest } from './document-request';
import type { DocumentSetting } from './documents';
import type { ExportFonts } from './fonts';

export interface DocumentTask {
  id: number;
  request: DocumentRequest;
  /** Without its fonts: those are sent once, in `fonts`. */
  setting: Omit<DocumentSetting, 'fonts'>;
  fonts?: ExportFonts;
}

export type DocumentReply = { id: number; bytes: Uint8Array } | { id: number; error: string };
