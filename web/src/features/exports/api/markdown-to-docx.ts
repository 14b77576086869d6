// POST /api/v1/storage/markdown-to-docx: the service turns Markdown into a Word document
// and answers an address to fetch it from.
import { useMutation } from '@tanstack/react-query';
import { networkRequester } from '../../../lib/api/network-requester';
import { platformFetch } from '../../../platform/http';

export type DocxDocumentType = 'Summary' | 'Action Items' | 'Transcript';

export interface DocxRequest {
  markdown: string;
  fileName: string;
  documentType: DocxDocumentType;
}

/** The document's bytes, or none when the service gave no address or the fetch failed. */
export async function convertMarkdownToDocx(request: DocxRequest): Promise<Uint8Array | undefined> {
  try {
    const { data } = await networkRequester.post<{
      data?: { downloadUrl?: string; signedUrl?: string };
      downloadUrl?: string;
      signedUrl?: string;
    }>('/api/v1/storage/markdown-to-docx', { body: request });
    const answer = data?.data ?? data;
    const url = answer?.downloadUrl || answer?.signedUrl;
    if (!url) return undefined;
    const response = await platformFetch(url, { method: 'GET' });
    if (!response.ok) return undefined;
    return new Uint8Array(await response.arrayBuffer());
  } catch (cause) {
    console.error('DOCX generation failed:', cause);
    return undefined;
  }
}

export const markdownToDocxMutation = { mutationFn: convertMarkdownToDocx };

export function useMarkdownToDocx() {
  return useMutation(markdownToDocxMutation);
}
