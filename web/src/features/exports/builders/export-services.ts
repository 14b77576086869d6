// What the export builders need from outside: the recording reads, the audio's signed
// address, document conversion, the fonts and, when the interface can draw it, the mind map.
import type { OrgContext } from '../../../lib/recordings/recording-path';
import type { RecordingDetail, Summarization } from '../../../lib/recordings/model/types';
import type { DocxRequest } from '../api/markdown-to-docx';
import type { DocumentBuilder } from '../pdf/document-builder';
import type { MindMapImage } from '../pdf/documents';
import type { ExportFonts } from '../pdf/fonts';

export interface ExportServices {
  fetchDetail(recordingId: string, org: OrgContext | undefined): Promise<RecordingDetail>;
  /** The organisation context of owners and admins; none for everyone else. */
  orgContext(): Promise<OrgContext | undefined>;
  audioUrl(recordingId: string, storagePath: string): Promise<string | undefined>;
  /** GET of a signed address (the host's HTTP client in the desktop). */
  download(url: string): Promise<Response>;
  convertToDocx(request: DocxRequest): Promise<Uint8Array | undefined>;
  /** Fetched once per run. */
  fonts(): Promise<ExportFonts>;
  /** Builds a PDF document away from the page; without it documents are built in the page. */
  buildDocument?: DocumentBuilder;
  /** A PNG of the version's mind map, no larger than `maxSide` on its longer side when one is
   * given; none when it has none or it cannot be drawn here. */
  mindMapImage?(
    summarization: Summarization | undefined,
    options?: { maxSide?: number },
  ): Promise<MindMapImage | undefined>;
  /** The mind-map renderer's own one-page PDF of the version's map, sized to the map and
   * titled `title`; none without a map. */
  mindMapPdf?(
    summarization: Summarization | undefined,
    title?: string,
  ): Promise<Uint8Array | undefined>;
  now?(): Date;
}
