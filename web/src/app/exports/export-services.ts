// The export builders' outside world: the library's recording reads and storage address,
// the service's DOCX conversion, the host's (or the browser's) network and the off-screen
// mind-map renderer.
import {
  fetchCurrentOrganization,
  orgContextOf,
} from '../../features/library/api/current-organization';
import { fetchRecordingDetail } from '../../features/library/api/recording-detail';
import { fetchDownloadUrl } from '../../features/library/api/storage-download-url';
import { convertMarkdownToDocx } from '../../features/exports/api/markdown-to-docx';
import type { ExportServices } from '../../features/exports/builders/export-services';
import { fontsOnce } from '../../features/exports/pdf/fonts';
import {
  summaryMindMapPdf,
  summaryMindMapPicture,
} from '../../features/mindmap/offscreen/summary-map-captures';
import { platformFetch } from '../../platform/http';

/** Services for one export run: its fonts are fetched once, at the first document. */
export function createExportServices(): ExportServices {
  return {
    fetchDetail: (recordingId, org) => fetchRecordingDetail(recordingId, org),
    orgContext: async () => orgContextOf(await fetchCurrentOrganization()),
    audioUrl: fetchDownloadUrl,
    download: (url) => platformFetch(url, { method: 'GET' }),
    convertToDocx: convertMarkdownToDocx,
    fonts: fontsOnce(),
    mindMapImage: (version, options) => summaryMindMapPicture(version, options),
    mindMapPdf: (version) => summaryMindMapPdf(version),
  };
}
