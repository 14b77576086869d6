// A recording's mind map in the real app against the stand-in: the map opened in its tab
// framed on its root and first level, clear of the tab's button, the full-screen view with another kind picked, and the PNG download, cropped to
// the drawing, saved through the host where the save dialog says. Screenshots go to TOLVEK_SCREENSHOT_DIR.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFDocument } from 'pdf-lib';
import { expect, it } from 'vitest';
import { waitFor } from './desktop-app.ts';
import { screenshotDir as shots } from './support/page-script.ts';
import { signedInApp } from './support/signed-in-app.ts';

const USER = { uid: 'user-ada', email: 'ada@example.com', displayName: 'Ada Lindqvist' };
const PLANNING = '5b1f0c2e-8d4a-4f7e-9c3b-2a6d1e0f4b71';

/** A topic long enough to wrap over several lines of its box. */
const LONG_TOPIC =
  'Beta with ten teams in August, after a week of testing in-house and a check with ' +
  'support that the sync conflicts it may meet are explained in the help pages first';

interface Fixture {
  id: string;
  detail: { summarizations: Record<string, { v2: { mindMap: { nodes: MindMapNode[] } } }> };
}
interface MindMapNode {
  node_id: string;
  title: string;
}

const suite = signedInApp(USER, {
  shotPrefix: 'desktop-mindmap',
  beforeStart: async (standin) => {
    const recordings = await standin.control.fixture<Record<string, Fixture[]>>('recordings');
    const planning = recordings[USER.uid].find((recording) => recording.id === PLANNING)!;
    for (const version of Object.values(planning.detail.summarizations)) {
      for (const node of version.v2.mindMap.nodes) {
        if (node.node_id === 'sync-beta') node.title = LONG_TOPIC;
      }
    }
    await standin.control.setFixture('recordings', recordings);
  },
});
const { inPage, present, showing, click, openPastOnboarding, shot } = suite.page;

interface ShownNodes {
  /** The smallest label text on screen, in pixels: its font size times the view's scale. */
  smallestText: number;
  /** The smallest height of a label's first line of glyphs on screen. */
  smallestLine: number;
  /** Pairs of node boxes that overlap on screen. */
  overlaps: string[][];
  /** Nodes whose label does not fit its box. */
  cut: string[];
  longTopicShown: boolean;
}

/**
 * The map's nodes as the first frame of `scope`'s viewer draws them: waits for its layer to
 * be placed (the first placing is not animated), then measures the rendered labels.
 */
function shownNodes(scope: string) {
  return waitFor('the map placed in its view', () =>
    inPage<ShownNodes | null>(
      `const layer = document.querySelector(arguments[0] + ' [data-mindmap-layer]');
       if (!layer || !layer.style.transform) return null;
       const nodes = [...layer.querySelectorAll('[data-node-id]')];
       const rects = nodes.map((node) => node.getBoundingClientRect());
       const sizes = nodes.map((node, i) =>
         parseFloat(getComputedStyle(node).fontSize) * (rects[i].width / node.offsetWidth));
       const lines = nodes.map((node) => {
         const range = document.createRange();
         range.selectNodeContents(node);
         return range.getClientRects()[0].height;
       });
       const overlaps = [];
       rects.forEach((a, i) => rects.slice(i + 1).forEach((b, j) => {
         if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
           overlaps.push([nodes[i].dataset.nodeId, nodes[i + 1 + j].dataset.nodeId]);
       }));
       return {
         smallestText: Math.min(...sizes),
         smallestLine: Math.min(...lines),
         overlaps,
         cut: nodes.filter((node) => node.scrollHeight > node.clientHeight + 1
           || node.scrollWidth > node.clientWidth + 1).map((node) => node.dataset.nodeId),
         longTopicShown: nodes.some((node) => node.textContent === arguments[1]),
       };`,
      scope,
      LONG_TOPIC,
    ).then((shown) => shown ?? undefined),
  );
}

interface FramedNode {
  id: string;
  /** Wholly inside the tab's view. */
  inside: boolean;
  /** Drawn under the view's own "EXPAND MIND MAP" button. */
  underButton: boolean;
}

/** Where the tab's first frame puts each node, against its view and its button. */
function framedInTab() {
  return waitFor('the map placed in its tab', () =>
    inPage<FramedNode[] | null>(
      `const layer = document.querySelector('[data-mindmap-tab] [data-mindmap-layer]');
       if (!layer || !layer.style.transform) return null;
       const view = document.querySelector('[data-mindmap-tab] [data-mindmap-viewer]')
         .getBoundingClientRect();
       const button = [...document.querySelectorAll('[data-mindmap-tab] button')]
         .find((b) => b.textContent.trim() === 'EXPAND MIND MAP').getBoundingClientRect();
       const meets = (a, b) =>
         a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
       return [...layer.querySelectorAll('[data-node-id]')].map((node) => {
         const box = node.getBoundingClientRect();
         return {
           id: node.dataset.nodeId,
           inside: box.left >= view.left && box.right <= view.right
             && box.top >= view.top && box.bottom <= view.bottom,
           underButton: meets(box, button),
         };
       });`,
    ).then((nodes) => nodes ?? undefined),
  );
}

function expectReadable(shown: ShownNodes) {
  expect(shown.smallestText).toBeGreaterThanOrEqual(11);
  expect(shown.smallestLine).toBeGreaterThanOrEqual(11);
  expect(shown.overlaps).toEqual([]);
  expect(shown.cut).toEqual([]);
  expect(shown.longTopicShown).toBe(true);
}

const nodesShown = (selector: string) =>
  inPage<number>(`return document.querySelectorAll(arguments[0]).length`, selector);

async function openFullScreen() {
  await click('EXPAND MIND MAP');
  await present('[data-mindmap-fullscreen] [data-mindmap-viewer] [data-node-id]');
}

/** Picks a kind of map in the full-screen view (the last pick stays for the recording). */
async function pickType(name: string) {
  await click('Select mind map type');
  await present('[aria-label="Choose mind map template"]');
  await inPage(
    `[...document.querySelectorAll('[aria-label="Choose mind map template"] button')]
       .find((button) => button.textContent.startsWith(arguments[0])).click();`,
    name,
  );
}

async function openMindMapTab() {
  await openPastOnboarding(`#/app/recordings/${PLANNING}`);
  await present('[role="tab"]');
  await click('Mind Map', 'tab');
  await present('[data-mindmap-viewer] [data-node-id]');
}

it('shows the mind map in its tab and in full screen with another kind picked', async () => {
  await openMindMapTab();
  expect(await nodesShown('[data-mindmap-viewer] [data-node-id]')).toBe(8);
  // A map too big to read whole opens on its root and first level, none of it under the
  // tab's button.
  const framed = await framedInTab();
  const firstLevels = ['q3', 'roadmap', 'hiring', 'budget'];
  expect(framed.filter((node) => firstLevels.includes(node.id))).toEqual(
    firstLevels.map((id) => ({ id, inside: true, underButton: false })),
  );
  expect(framed.filter((node) => node.underButton)).toEqual([]);
  await inPage(`document.querySelector('[data-mindmap-tab]').scrollIntoView({ block: 'end' });`);
  await shot('compact');

  await openFullScreen();
  expectReadable(await shownNodes('[data-mindmap-fullscreen]'));
  const zoom = () =>
    inPage<string>(`return document.querySelector('[aria-label="Current zoom"]').textContent;`);
  const opened = parseInt(await zoom(), 10);
  expect(opened).toBeGreaterThanOrEqual(79);
  expect(opened).toBeLessThanOrEqual(100);
  await shot('fullscreen-flow');
  await click('Zoom In');
  expect(await zoom()).toBe(`${opened + 20}%`);
  await click('Zoom Out');
  await click('Select mind map type');
  await showing('Choose the best match for your needs.');
  await shot('type-picker');
  await click('Select mind map type');
  await pickType('Speaker map');
  await present('[data-mindmap-fullscreen] [data-node-id="ada_lindqvist_speaker"]');
  await shot('fullscreen-speaker');
  await click('Exit Full Screen');
  await waitFor('the compact view', () =>
    inPage<boolean>('return !document.querySelector("[data-mindmap-fullscreen]")').then(
      (ok) => ok || undefined,
    ),
  );
});

it(
  'saves the PNG download through the host where the save dialog says',
  { timeout: 300_000 },
  async () => {
    const target = join(suite.app.home, 'planning-map.png');
    await inPage(
      `window.__TOLVEK_E2E__ = { ...window.__TOLVEK_E2E__, saveDialogAnswer: arguments[0] };`,
      target,
    );
    await openMindMapTab();
    await openFullScreen();
    await pickType('Flow map');
    await click('Download mind map');
    await click('Download PNG', 'menuitem');
    await shot('png-exporting');
    // The picture is taken from the copy, which holds what is drawn and a small margin.
    const copy = await inPage<{ width: number; height: number; margins: number[] }>(
      `const copy = document.querySelector('[data-mindmap-fullscreen] [data-mindmap-copy]');
       const outer = copy.getBoundingClientRect();
       const boxes = [...copy.querySelectorAll('[data-node-id]')].map((n) => n.getBoundingClientRect());
       return {
         width: copy.offsetWidth,
         height: copy.offsetHeight,
         margins: [
           Math.min(...boxes.map((b) => b.left)) - outer.left,
           Math.min(...boxes.map((b) => b.top)) - outer.top,
           outer.right - Math.max(...boxes.map((b) => b.right)),
           outer.bottom - Math.max(...boxes.map((b) => b.bottom)),
         ],
       };`,
    );
    for (const margin of copy.margins) {
      expect(margin).toBeGreaterThanOrEqual(0);
      expect(margin).toBeLessThanOrEqual(80);
    }
    await showing('PNG exported successfully', 180_000);
    // The toast comes when the page hands the picture over; the download is written after
    // it, so the file is read once it ends in the PNG's closing chunk.
    const png = await waitFor(
      'the saved picture, whole',
      () =>
        Promise.resolve(existsSync(target) ? readFileSync(target) : undefined).then((bytes) =>
          bytes && bytes.subarray(-8, -4).toString('latin1') === 'IEND' ? bytes : undefined,
        ),
      60_000,
    );
    await shot('png-saved');
    expect(png.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]))).toBe(true);
    // The drawn part of the map at the pixel ratio of 4, not its canvas of 1,550 × 5,000.
    const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    expect(width).toBe(copy.width * 4);
    expect(height).toBe(copy.height * 4);

    // The PDF's one page is the same cropped picture.
    const pdfTarget = join(suite.app.home, 'planning-map.pdf');
    await inPage(
      `window.__TOLVEK_E2E__ = { ...window.__TOLVEK_E2E__, saveDialogAnswer: arguments[0] };`,
      pdfTarget,
    );
    await click('Download mind map');
    await click('Download PDF', 'menuitem');
    await showing('PDF exported successfully', 180_000);
    const pdf = await waitFor(
      'the saved PDF, whole',
      () =>
        Promise.resolve(existsSync(pdfTarget) ? readFileSync(pdfTarget) : undefined).then(
          (bytes) =>
            bytes && bytes.toString('latin1').trimEnd().endsWith('%%EOF') ? bytes : undefined,
        ),
      60_000,
    );
    // The two files, to be looked at beside the screenshots.
    copyFileSync(target, join(shots, 'desktop-mindmap-export.png'));
    execFileSync('pdftoppm', [
      '-png',
      '-singlefile',
      '-scale-to',
      '900',
      pdfTarget,
      join(shots, 'desktop-mindmap-export-pdf-page'),
    ]);
    const document = await PDFDocument.load(pdf);
    expect(document.getPageCount()).toBe(1);
    const page = document.getPage(0).getSize();
    expect(page.width / page.height).toBeCloseTo(copy.width / copy.height, 2);
  },
);
