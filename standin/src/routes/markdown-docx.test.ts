import { unzipSync, strFromU8 } from 'fflate';
import { beforeEach, describe, expect, it } from 'vitest';
import { callAs, useStandinPerFile } from './test-client.ts';

const stand = useStandinPerFile();
let ada: string;
beforeEach(async () => {
  ada = await stand.control.issueToken('user-ada');
});

describe('markdown to docx', () => {
  it('answers a signed address of a real Word document', async () => {
    const reply = await callAs(stand.origin, ada, 'POST', '/api/v1/storage/markdown-to-docx', {
      markdown: '# Weekly <sync>\n\n**Ada:** hello & bye',
      fileName: '1_weekly-sync_abc123-summary',
      documentType: 'Summary',
    });
    expect(reply.status).toBe(200);
    const document = await fetch(reply.body.data.downloadUrl as string);
    expect(document.status).toBe(200);
    const entries = unzipSync(new Uint8Array(await document.arrayBuffer()));
    expect(Object.keys(entries).sort()).toEqual(['[Content_Types].xml', '_rels/.rels', 'word/document.xml']);
    const xml = strFromU8(entries['word/document.xml']);
    expect(xml).toContain('<w:b/></w:rPr><w:t xml:space="preserve">Weekly &lt;sync&gt;</w:t>');
    expect(xml).toContain('Ada: hello &amp; bye');
  });

  it.each([
    [{ fileName: 'a', documentType: 'Summary' }, 'markdown is required'],
    [{ markdown: '# A', documentType: 'Summary' }, 'fileName is required'],
    [{ markdown: '# A', fileName: 'a', documentType: 'Minutes' }, 'documentType must be'],
  ])('refuses %o', async (body, message) => {
    const reply = await callAs(stand.origin, ada, 'POST', '/api/v1/storage/markdown-to-docx', body);
    expect(reply.status).toBe(400);
    expect(JSON.stringify(reply.body)).toContain(message);
  });

  it('needs a signed-in user', async () => {
    const reply = await fetch(`${stand.origin}/api/v1/storage/markdown-to-docx`, { method: 'POST' });
    expect(reply.status).toBe(401);
  });
});
