// The export documents are built in a worker of their own. The app's pages come from its
// own address scheme under its content policy; the worker must load there too, or every
// export would quietly build its documents in the page again. The worker's script is the
// one the app was built with (its name carries a hash of its content).
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { DesktopApp } from './desktop-app.ts';
import { pageScript } from './support/page-script.ts';

const ASSETS = join(import.meta.dirname, '../../dist/assets');

let app: DesktopApp | undefined;
const page = pageScript(() => app!.session, 'desktop-export-worker');

beforeAll(async () => {
  app = await DesktopApp.start();
}, 120_000);

afterAll(async () => {
  await app?.stop();
});

it('loads the export documents worker from the app’s own pages and builds a PDF in it', async () => {
  const script = readdirSync(ASSETS).find((name) => /^document-worker-.*\.js$/.test(name));
  expect(script).toBeDefined();
  const answer = await page.inPage<string>(
    `return new Promise((resolve) => {
       const worker = new Worker('/assets/' + arguments[0], { type: 'module' });
       worker.onmessage = ({ data }) =>
         resolve(data.bytes ? new TextDecoder().decode(data.bytes.subarray(0, 5)) : data.error);
       worker.onerror = () => resolve('the worker did not start');
       worker.postMessage({
         id: 1,
         request: { kind: 'summary', blocks: [{ type: 'paragraph', text: 'Hello' }] },
         setting: {},
         fonts: {},
       });
     });`,
    script,
  );
  expect(answer).toBe('%PDF-');
}, 60_000);
