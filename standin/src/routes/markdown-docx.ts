// POST /api/v1/storage/markdown-to-docx: turns Markdown into a small but real Word document,
// keeps it in the storage bucket and answers a signed address to fetch it from.
import { randomUUID } from 'node:crypto';
import { strToU8, zipSync } from 'fflate';
import type { Router } from '../router.ts';
import { bodyJson, data, error } from '../http.ts';
import { signStorageUrl } from '../storage.ts';

const DOCUMENT_TYPES = new Set(['Summary', 'Action Items', 'Transcript']);

const escapeXml = (text: string) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

function paragraph(line: string): string {
  const heading = /^(#{1,6})\s+(.*)$/.exec(line);
  const text = (heading ? heading[2] : line).replace(/\*\*(.+?)\*\*/g, '$1');
  const bold = heading ? '<w:rPr><w:b/></w:rPr>' : '';
  return `<w:p><w:r>${bold}<w:t xml:space="preserve">${escapeXml(text)}</w:t></w:r></w:p>`;
}

/** A Word document with one paragraph per Markdown line (headings in bold). */
export function markdownToDocx(markdown: string): Uint8Array {
  const body = markdown.split(/\r?\n/).map(paragraph).join('');
  return zipSync({
    '[Content_Types].xml': strToU8(
      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' +
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">' +
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
        '<Default Extension="xml" ContentType="application/xml"/>' +
        '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>' +
        '</Types>',
    ),
    '_rels/.rels': strToU8(
      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' +
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>' +
        '</Relationships>',
    ),
    'word/document.xml': strToU8(
      '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' +
        '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">' +
        `<w:body>${body}<w:sectPr/></w:body></w:document>`,
    ),
  });
}

export function registerMarkdownDocx(router: Router): void {
  router.post('/api/v1/storage/markdown-to-docx', ({ req, res, state }) => {
    const { markdown, fileName, documentType } =
      bodyJson<{ markdown?: unknown; fileName?: unknown; documentType?: unknown }>(req) ?? {};
    if (typeof markdown !== 'string' || markdown.trim() === '') return error(res, 400, 'markdown is required');
    if (typeof fileName !== 'string' || fileName.trim() === '') return error(res, 400, 'fileName is required');
    if (typeof documentType !== 'string' || !DOCUMENT_TYPES.has(documentType))
      return error(res, 400, 'documentType must be "Summary", "Action Items" or "Transcript"');
    const key = `${req.uid}/documents/${randomUUID()}.docx`;
    state.objects.set(key, {
      bytes: Buffer.from(markdownToDocx(markdown)),
      contentType: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
    });
    data(res, { downloadUrl: signStorageUrl(state, key, 'GET'), fileName: `${fileName}.docx` });
  });
}
