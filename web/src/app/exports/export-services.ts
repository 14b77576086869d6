// The export builders' outside world: the library's recording reads and storage address,
// the service's DOCX conversion, the host's (or the browser's) network and the off-screen
// mind-map renderer.
import { fetchRecordingDetail } from '../../features/library/api/recording-detail';
import { fetchDownloadUrl } from '../../features/library/api/storage-download-url';
import { convertMarkdownToDocx } from '../../features/exports/api/markdown-to-docx';
import type { ExportServices } from '../../features/exports/builders/export-services';
import { createDocumentBuilder } from '../../features/exports/pdf/document-builder';
import { fontsOnce } from '../../features/exports/pdf/fonts';
import {
  summaryMindMapPdf,
  summaryMindMapPicture,
} from '../../features/mindmap/offscreen/summary-map-captures';
import { identityProvider } from '../../lib/identity';
import { currentOrganizationQuery } from '../../lib/organization/api/current-organization';
import { orgContextOf } from '../../lib/organization/organization';
import { platformFetch } from '../../platform/http';
import { queryClient } from '../query-client';

/** Services for one export run: its fonts are fetched once, at the first document. */
export function createExportServices(): ExportServices {
  return {
    fetchDetail: (recordingId, org) => fetchRecordingDetail(recordingId, org),
    orgContext: async () =>
      orgContextOf(
        await queryClient.fetchQuery(
          currentOrganizationQuery(identityProvider().currentUser()?.uid),
        ),
      ),
    audioUrl: fetchDownloadUrl,
    download: (url) => platformFetch(url, { method: 'GET' }),
    convertToDocx: convertMarkdownToDocx,
    fonts: fontsOnce(),
    buildDocument: createDocumentBuilder(),
    mindMapImage: (version, options) => summaryMindMapPicture(version, options),
    mindMapPdf: (version, title) => summaryMindMapPdf(version, title),
  };
}
